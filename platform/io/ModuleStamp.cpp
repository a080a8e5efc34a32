/*
 * Answers the stamp compiled into this module, for the loader's comparison.
 */
#include "platform/io/ModuleStamp.h"

const char* pfModuleStamp() {
    return PF_MODULE_STAMP;
}
