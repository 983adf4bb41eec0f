// Sanitizer builds: GL drivers are loaded with dlopen and, once unloaded, their allocations can
// no longer be traced back to them, so the leak checker reports the driver's own caches. Keeping
// loaded libraries loaded makes the report show only our leaks.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" int dlclose(void*) {
  return 0;
}
#endif
#endif
