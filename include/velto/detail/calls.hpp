// velto/detail/calls.hpp: the call-and-throw macros of the interface's own
// headers. Each header that calls C functions includes it after its other
// includes and velto/detail/calls_end.hpp at its end, so that the macros
// are defined for its body only and an application never sees them (it
// calls velto::check()). No include guard: it is included once a header.
//
// VELTO_HPP_CALL calls a C function of VeltoSDK.h and throws velto::Error,
// naming it, for a code above 1; VELTO_HPP_OFFERED also gives false for 30
// (not offered). Inside Instrument and Simulator, velto_hpp_scope(name) is
// the member that counts the call as in flight for its Instrument
// (detail::CallScope) from before the C function is called to the end of
// the statement; elsewhere it is the free function that counts nothing.
#define VELTO_HPP_CALL(function, ...) velto_hpp_scope(#function).check(function(__VA_ARGS__), #function)
#define VELTO_HPP_OFFERED(function, ...) \
    offered(velto_hpp_scope(#function).result(function(__VA_ARGS__), #function), #function)
