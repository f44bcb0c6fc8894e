// The thin GL layer the drawing code goes through: the OpenGL ES 1.1 headers,
// counted draw calls, error checks that log instead of aborting, the
// frame-buffer-object entry points and the capabilities of the current context.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdint>

#include "platform/GLContext.h"

// glDrawArrays / glDrawElements, counted (the debug overlay and the tests read the count).
void qkDrawArrays(GLenum mode, GLint first, GLsizei count);
void qkDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);

// Draw calls made since the last reset (main thread).
std::uint64_t qkGLDrawCallCount();
void qkGLResetDrawCallCount();

// Reads every pending GL error and logs each as "GL error 0x0502 (GL_INVALID_OPERATION) at <where>".
// Answers true when there was none. Safe without a current context (answers true then).
bool qkCheckGLError(const char* where);

// Name of a GL error code ("GL_INVALID_ENUM"); "unknown GL error" for others.
const char* qkGLErrorName(GLenum error);

// True when a GL context is current on this thread; drawing code may skip GL work otherwise.
bool qkGLContextIsCurrent();

// What the current context can do (measured once when it was created); the conservative
// defaults of GLCapabilities when no context is current.
const GLCapabilities& qkGLCapabilities();

// The frame-buffer-object entry points of the OES extension (render textures, grid capture).
// The library does not export them, so they are looked up once through EGL. Every pointer is
// null (and `available` false) when the current context lacks the extension or no context is
// current; discardFramebuffer is null without GL_EXT_discard_framebuffer.
using QKGLFramebufferFunctions = GLFramebufferFunctions;
const QKGLFramebufferFunctions& qkGLFramebufferFunctions();

// The frame buffer bound now (0 is the surface's own).
GLuint qkGLCurrentFramebuffer();
