/*
 * Wraps OpenGL ES drawing with a draw call counter, turns pending error flags into log lines, and
 * answers what the current context offers. The capability and framebuffer queries return
 * references to static default objects when they have nothing better, so a caller gets an object
 * to read even without a context.
 */
#include "engine/QKGL.h"

#include <EGL/egl.h>

#include "platform/Log.h"

static std::uint64_t s_drawCalls = 0;

void qkDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++s_drawCalls;
    glDrawArrays(mode, first, count);
}

void qkDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++s_drawCalls;
    glDrawElements(mode, count, type, indices);
}

std::uint64_t qkGLDrawCallCount() { return s_drawCalls; }
void qkGLResetDrawCallCount() { s_drawCalls = 0; }

const char* qkGLErrorName(GLenum error) {
    switch (error) {
    case GL_NO_ERROR: return "GL_NO_ERROR";
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION_OES: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default: return "unknown GL error";
    }
}

// Asks EGL itself, so the answer holds for the calling thread.
bool qkGLContextIsCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

bool qkCheckGLError(const char* where) {
    // glGetError means nothing without a context, so there is no error to report.
    if (!qkGLContextIsCurrent()) return true;
    bool clean = true;
    // GL keeps one flag per error kind; a bounded loop guards against a broken driver.
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        clean = false;
        QKLog("GL error 0x%04x (%s) at %s", static_cast<unsigned>(e), qkGLErrorName(e), where ? where : "?");
    }
    return clean;
}

const GLCapabilities& qkGLCapabilities() {
    static const GLCapabilities none;
    GLContext* ctx = GLContext::current();
    return (ctx && qkGLContextIsCurrent()) ? ctx->capabilities() : none;
}

// The entry points are handed out only if the lookup succeeded and the current context reports
// framebuffer objects; a pointer that was found does not prove that this context supports it.
const QKGLFramebufferFunctions& qkGLFramebufferFunctions() {
    const QKGLFramebufferFunctions& found = glFramebufferFunctionsLookedUp();
    static const QKGLFramebufferFunctions none;
    const GLCapabilities& caps = qkGLCapabilities();
    if (!found.available || !caps.framebufferObject) return none;
    if (!caps.discardFramebuffer && found.discardFramebuffer) {
        // The result is a reference, so the variant without the discard call must be static too.
        // It is copied from the looked-up table once, on the first call that needs it, and reused
        // later.
        static const QKGLFramebufferFunctions withoutDiscard = [&found] {
            QKGLFramebufferFunctions f = found;
            f.discardFramebuffer = nullptr;
            return f;
        }();
        return withoutDiscard;
    }
    return found;
}

GLuint qkGLCurrentFramebuffer() {
    if (!qkGLContextIsCurrent()) return 0;
    // Stays 0 when the query fails, which is the answer for the surface's own frame buffer.
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &fbo);
    while (glGetError() != GL_NO_ERROR) {
    }  // no FBO extension: nothing is bound but the surface
    return static_cast<GLuint>(fbo);
}
