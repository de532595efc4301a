// velto.hpp: the C++ interface of the Velto SDK, header-only, over the
// exported C functions of VeltoSDK.h (it adds no symbol to the library).
// C++17 or later.
//
//   velto::Instrument halvo = velto::simulate("Halvo_1");   // or velto::connect("COM3")
//   halvo.calibrate();
//   velto::Measurement m = halvo.measure();
//   velto::Color lab = m.color(velto::ColorSpace::lab, velto::Observer::ten_degree,
//                              velto::Illuminant::d65);
//
// The one include an application needs. It gathers the interface's
// headers, one a concept, each of which may also be included alone:
//   velto/errors.hpp      velto::Error, velto::errc, velto::check()
//   velto/codes.hpp       the C codes as enums (Illuminant, DataType, ...)
//   velto/names.hpp       to_string, from_string, all_of, the warning bits
//   velto/values.hpp      Range, Version, Info, Color, Difference, Factors
//   velto/colour.hpp      Measurement, color(), color_difference(),
//                         cielab_difference(), over one spectrum or blocks
//   velto/conditions.hpp  Capabilities, ObserverAndIlluminant, Settings
//   velto/targets.hpp     Target, Tolerance, Sample, StoredTargets,
//                         StoredSamples
//   velto/images.hpp      Image, Offset, Finder
//   velto/connection.hpp  offline_mode_mutex(), what a connection shares
//   velto/simulator.hpp   simulated_models(), simulated_name(), Simulator
//   velto/instrument.hpp  connect(), simulate(), Instrument, version()
//   velto/tables.hpp      the tables shared with the other clients
//                         (generated from VeltoSDK.h)
// Each header's opening comment tells its rules: the errors in
// velto/errors.hpp, instruments, threads and the offline mode in
// velto/instrument.hpp, the images' rows in velto/images.hpp.
#ifndef VELTO_VELTO_HPP
#define VELTO_VELTO_HPP

#include "codes.hpp"
#include "colour.hpp"
#include "conditions.hpp"
#include "connection.hpp"
#include "errors.hpp"
#include "images.hpp"
#include "instrument.hpp"
#include "names.hpp"
#include "simulator.hpp"
#include "tables.hpp"
#include "targets.hpp"
#include "values.hpp"

#endif  // VELTO_VELTO_HPP
