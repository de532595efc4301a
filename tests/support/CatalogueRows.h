// How the catalogue tests spell the rows of their class tables (included
// after every other header of the test, the names being short):
//   ROW     a class, its send and receive field counts and its request and
//           reply payload sizes (variant included); it carries no secret;
//   SECRET  the same for a class that carries a secret;
//   WRITE   a writing class: its reply carries the variant alone;
//   READ    a reading class: its request carries the variant alone;
//   SECRET_WRITE, SECRET_READ  the same for classes that carry a secret;
//   PAIR_OF a pair of classes that carry the same fields, named after both.
#pragma once

#include "support/CommandCatalogue.h"

#define CATALOGUE_ROW(CLS, S, R, REQ, REP, IS_SECRET) \
    ::CommandCatalogue::Row{#CLS, ::CommandCatalogue::Make<CLS>(), S, R, REQ, REP, IS_SECRET}
#define ROW(CLS, S, R, REQ, REP) CATALOGUE_ROW(CLS, S, R, REQ, REP, false)
#define SECRET(CLS, S, R, REQ, REP) CATALOGUE_ROW(CLS, S, R, REQ, REP, true)
#define WRITE(CLS, S, REQ) ROW(CLS, S, 0, REQ, 4)
#define READ(CLS, R, REP) ROW(CLS, 0, R, 4, REP)
#define SECRET_WRITE(CLS, S, REQ) SECRET(CLS, S, 0, REQ, 4)
#define SECRET_READ(CLS, R, REP) SECRET(CLS, 0, R, 4, REP)
#define PAIR_OF(G, S) \
    ::CommandCatalogue::ClassPair { #G "/" #S, ::CommandCatalogue::Make<G>(), ::CommandCatalogue::Make<S>() }
