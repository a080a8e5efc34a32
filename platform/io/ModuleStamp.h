#pragma once

// The stamp of the build that made a module of the layer; the program loads a module only when it
// answers the program's own (see PlatformModule).
extern "C" __attribute__((visibility("default"))) const char* pfModuleStamp();
