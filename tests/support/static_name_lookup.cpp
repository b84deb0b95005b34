// The unit tests are linked statically where the programs are. GoogleTest can stream its results
// to a host that --gtest_stream_result_to names, which no test run asks for; its name lookup
// would bring in the C library's getaddrinfo, which a static program cannot use (it loads the
// shared name-service modules), and the linker warns of it. Here every lookup finds no host, as
// the C library's would where the name is unknown.
#include <netdb.h>

extern "C" int getaddrinfo(const char*, const char*, const addrinfo*, addrinfo** found) {
  *found = nullptr;
  return EAI_NONAME;
}

extern "C" void freeaddrinfo(addrinfo*) noexcept {}
