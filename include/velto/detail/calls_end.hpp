// velto/detail/calls_end.hpp: ends the macros of velto/detail/calls.hpp at
// the end of a header that included it. No include guard.
#undef VELTO_HPP_CALL
#undef VELTO_HPP_OFFERED
