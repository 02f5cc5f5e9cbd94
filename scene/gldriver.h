// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Starts loading the software GL driver (Mesa's, with the compiler it brings: tens of
// milliseconds of relocations) on a thread of its own, so that the first GL window finds it
// loaded. The dynamic loader works under one lock: anything that needs it meanwhile, on any
// thread, waits for the load to end, so start this where the caller has little of that left to
// do. Mesa's hardware drivers are the same file under other names, and then it serves them
// too. Only the first call starts anything. Returns the driver's file, or nothing where there
// is no such driver.
QString startLoadingGLDriver();

// The software driver's file as Mesa would find it: in the folders of LIBGL_DRIVERS_PATH, else
// in "dri" beside the GL library this process uses. Empty when there is none, or when another
// vendor's GL is asked for (__GLX_VENDOR_LIBRARY_NAME) or installed (NVIDIA's) and Mesa's
// software rendering is not (LIBGL_ALWAYS_SOFTWARE): loading it then would be for nothing.
QString findGLDriver();
