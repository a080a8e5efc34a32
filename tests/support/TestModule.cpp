// A module of the layer's kind for the tests of its loading: stamped with this build's stamp (by
// linking it), another's (SV_TEST_MODULE_STAMP) or none.

extern "C" __attribute__((visibility("default"))) int pfTestModuleAnswer() {
    return 7;
}

#ifdef SV_TEST_MODULE_STAMP
extern "C" __attribute__((visibility("default"))) const char* pfModuleStamp() {
    return SV_TEST_MODULE_STAMP;
}
#endif
