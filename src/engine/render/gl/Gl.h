#pragma once
// The OpenGL 3.3 core entry points, straight from libGL (Mesa's libGL exports every one).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
