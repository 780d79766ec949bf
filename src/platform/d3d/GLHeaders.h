#pragma once
// OpenGL for the device layer only: the fixed-function entry points of 1.3 and the packed
// pixel and BGRA enumerations, all exported by every Linux libGL.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
