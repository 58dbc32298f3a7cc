/*
 * Draws sprite batches with OpenGL 3.3 core or GLES 3.0 through entry points fetched at run time.
 * Open makes the context and Build the program, buffers and white texel; a frame then runs
 * BeginFrame, DrawBatch calls and EndFrame. DrawBatch only turns a batch into GL terms, and Add
 * appends it to one CPU vertex and index list with a list of draws; DrawPending uploads and issues
 * them. Whatever changes a texture or reads pixels calls DrawPending first, so queued geometry
 * sees the state it was queued under. Output goes to the window, or to an offscreen framebuffer
 * once SetOffscreenTarget has made one.
 */
#include "engine/render/GlRenderBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Korvath::Engine {

// The few GL names the batcher uses, as GL 3.3 and GLES 3 share them.
namespace {
using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLfloat = float;
using GLchar = char;
using GLsizeiptr = std::ptrdiff_t;

// These go to the driver as they stand, and no GL header is included to check them, so each value
// must stay exactly what GL defines.
constexpr GLenum NoError = 0, Triangles = 0x0004, Texture2D = 0x0DE1, Blend = 0x0BE2, ScissorTest = 0x0C11;
constexpr GLenum SrcAlpha = 0x0302, OneMinusSrcAlpha = 0x0303, One = 1;
constexpr GLenum UnsignedByte = 0x1401, UnsignedInt = 0x1405, Float = 0x1406, Rgba = 0x1908, Rgba8 = 0x8058;
constexpr GLenum TextureMinFilter = 0x2801, TextureMagFilter = 0x2800, Linear = 0x2601;
constexpr GLenum TextureWrapS = 0x2802, TextureWrapT = 0x2803, ClampToEdge = 0x812F;
constexpr GLenum UnpackAlignment = 0x0CF5, PackAlignment = 0x0D05, Texture0 = 0x84C0;
constexpr GLenum ArrayBuffer = 0x8892, ElementArrayBuffer = 0x8893, StreamDraw = 0x88E0;
constexpr GLenum Framebuffer = 0x8D40, ColorAttachment0 = 0x8CE0, FramebufferComplete = 0x8CD5;
constexpr GLenum VertexShader = 0x8B31, FragmentShader = 0x8B30, CompileStatus = 0x8B81, LinkStatus = 0x8B82;
constexpr GLenum Renderer = 0x1F01, Version = 0x1F02;
constexpr GLbitfield ColorBufferBit = 0x4000;
// Build binds the shader's inputs to these slots and points the vertex layout at the same ones, so
// the two uses must agree.
constexpr GLuint PositionAttribute = 0, ColorAttribute = 1, UvAttribute = 2;
}  // namespace

// The table of GL entry points. Load casts each address to the type of its member without any
// check, so a signature here must match the GL function of the same name.
struct GlFunctions {
    const unsigned char* (*GetString)(GLenum);
    GLenum (*GetError)();
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei);
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*Clear)(GLbitfield);
    void (*Enable)(GLenum);
    void (*Disable)(GLenum);
    void (*BlendFuncSeparate)(GLenum, GLenum, GLenum, GLenum);
    void (*Scissor)(GLint, GLint, GLsizei, GLsizei);
    void (*GenTextures)(GLsizei, GLuint*);
    void (*DeleteTextures)(GLsizei, const GLuint*);
    void (*BindTexture)(GLenum, GLuint);
    void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void (*TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    void (*TexParameteri)(GLenum, GLenum, GLint);
    void (*PixelStorei)(GLenum, GLint);
    void (*ActiveTexture)(GLenum);
    GLuint (*CreateShader)(GLenum);
    void (*ShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*);
    void (*CompileShader)(GLuint);
    void (*GetShaderiv)(GLuint, GLenum, GLint*);
    void (*GetShaderInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*);
    void (*DeleteShader)(GLuint);
    GLuint (*CreateProgram)();
    void (*AttachShader)(GLuint, GLuint);
    void (*BindAttribLocation)(GLuint, GLuint, const GLchar*);
    void (*LinkProgram)(GLuint);
    void (*GetProgramiv)(GLuint, GLenum, GLint*);
    void (*GetProgramInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*);
    void (*DeleteProgram)(GLuint);
    void (*UseProgram)(GLuint);
    GLint (*GetUniformLocation)(GLuint, const GLchar*);
    void (*Uniform1i)(GLint, GLint);
    void (*Uniform4f)(GLint, GLfloat, GLfloat, GLfloat, GLfloat);
    void (*GenVertexArrays)(GLsizei, GLuint*);
    void (*DeleteVertexArrays)(GLsizei, const GLuint*);
    void (*BindVertexArray)(GLuint);
    void (*GenBuffers)(GLsizei, GLuint*);
    void (*DeleteBuffers)(GLsizei, const GLuint*);
    void (*BindBuffer)(GLenum, GLuint);
    void (*BufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void (*VertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);
    void (*EnableVertexAttribArray)(GLuint);
    void (*DrawElements)(GLenum, GLsizei, GLenum, const void*);
    void (*GenFramebuffers)(GLsizei, GLuint*);
    void (*DeleteFramebuffers)(GLsizei, const GLuint*);
    void (*BindFramebuffer)(GLenum, GLuint);
    void (*FramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
    GLenum (*CheckFramebufferStatus)(GLenum);
    void (*ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    void (*Flush)();

    // False with the first missing name in `missing`.
    bool Load(std::string& missing) {
        // A missing function does not stop the loop of lookups: the rest are still fetched, and
        // complete makes sure that only the first missing name is reported.
        bool complete = true;
        auto get = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_GL_GetProcAddress(name));
            if (function == nullptr && complete) {
                complete = false;
                missing = name;
            }
        };
        get(GetString, "glGetString");
        get(GetError, "glGetError");
        get(Viewport, "glViewport");
        get(ClearColor, "glClearColor");
        get(Clear, "glClear");
        get(Enable, "glEnable");
        get(Disable, "glDisable");
        get(BlendFuncSeparate, "glBlendFuncSeparate");
        get(Scissor, "glScissor");
        get(GenTextures, "glGenTextures");
        get(DeleteTextures, "glDeleteTextures");
        get(BindTexture, "glBindTexture");
        get(TexImage2D, "glTexImage2D");
        get(TexSubImage2D, "glTexSubImage2D");
        get(TexParameteri, "glTexParameteri");
        get(PixelStorei, "glPixelStorei");
        get(ActiveTexture, "glActiveTexture");
        get(CreateShader, "glCreateShader");
        get(ShaderSource, "glShaderSource");
        get(CompileShader, "glCompileShader");
        get(GetShaderiv, "glGetShaderiv");
        get(GetShaderInfoLog, "glGetShaderInfoLog");
        get(DeleteShader, "glDeleteShader");
        get(CreateProgram, "glCreateProgram");
        get(AttachShader, "glAttachShader");
        get(BindAttribLocation, "glBindAttribLocation");
        get(LinkProgram, "glLinkProgram");
        get(GetProgramiv, "glGetProgramiv");
        get(GetProgramInfoLog, "glGetProgramInfoLog");
        get(DeleteProgram, "glDeleteProgram");
        get(UseProgram, "glUseProgram");
        get(GetUniformLocation, "glGetUniformLocation");
        get(Uniform1i, "glUniform1i");
        get(Uniform4f, "glUniform4f");
        get(GenVertexArrays, "glGenVertexArrays");
        get(DeleteVertexArrays, "glDeleteVertexArrays");
        get(BindVertexArray, "glBindVertexArray");
        get(GenBuffers, "glGenBuffers");
        get(DeleteBuffers, "glDeleteBuffers");
        get(BindBuffer, "glBindBuffer");
        get(BufferData, "glBufferData");
        get(VertexAttribPointer, "glVertexAttribPointer");
        get(EnableVertexAttribArray, "glEnableVertexAttribArray");
        get(DrawElements, "glDrawElements");
        get(GenFramebuffers, "glGenFramebuffers");
        get(DeleteFramebuffers, "glDeleteFramebuffers");
        get(BindFramebuffer, "glBindFramebuffer");
        get(FramebufferTexture2D, "glFramebufferTexture2D");
        get(CheckFramebufferStatus, "glCheckFramebufferStatus");
        get(ReadPixels, "glReadPixels");
        get(Flush, "glFlush");
        return complete;
    }
};

namespace {

// Positions arrive in design pixels; u_map takes them straight to clip space
// (the scale and offset of ScreenFit's design-to-output mapping, then the
// output's pixels to -1..1 with y down), so no vertex is touched on the CPU.
constexpr const char* VertexSource = R"(
in vec2 a_position;
in vec4 a_color;
in vec2 a_uv;
uniform vec4 u_map;
out vec4 v_color;
out vec2 v_uv;
void main() {
    gl_Position = vec4(a_position * u_map.xy + u_map.zw, 0.0, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";

// The product tints the texel with the vertex colour; over the white texel it leaves the vertex
// colour as it is. Neither shader has a #version line, since Build puts it in front.
constexpr const char* FragmentSource = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Building a std::string from a null pointer is undefined, so a GL that returns none gives "?".
std::string StringOf(const GlFunctions& gl, GLenum name) {
    const unsigned char* s = gl.GetString(name);
    return s != nullptr ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

// Returns null with error filled when the context or anything Build needs cannot be made. The
// window stays the caller's.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Open(SDL_Window* window, bool es, std::string& error) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = fmt::format("no {} context: {}", es ? "GLES 3.0" : "GL 3.3 core", SDL_GetError());
        return nullptr;
    }
    // From here the backend owns the context, so a failed Build needs no clean-up: dropping the
    // pointer runs the destructor, which deletes what was made so far.
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(window, context, es));
    if (!backend->Build(error)) return nullptr;
    return backend;
}

// make_unique with no arguments sets the function pointers to null, and the destructor relies on
// that to tell whether Load ever ran.
GlRenderBackend::GlRenderBackend(SDL_Window* window, void* context, bool es)
    : m_Window(window), m_Context(context), m_Es(es), m_Gl(std::make_unique<GlFunctions>()) {}

// The order matters: the context must be current before Load, and Load must succeed before any
// call through the table. On false the error is set and the object is fit only to be destroyed.
bool GlRenderBackend::Build(std::string& error) {
    if (SDL_GL_MakeCurrent(m_Window, m_Context) != 0) {
        error = fmt::format("cannot use the GL context: {}", SDL_GetError());
        return false;
    }
    std::string missing;
    if (!m_Gl->Load(missing)) {
        error = fmt::format("the GL context lacks {}", missing);
        return false;
    }
    GlFunctions& gl = *m_Gl;
    // The game paces its own frames.
    SDL_GL_SetSwapInterval(0);
    // #version has to be the first thing in a shader, so this goes in as the first of two source
    // strings. GLES fragment shaders have no default precision for floats, hence the extra line
    // there.
    const std::string header = m_Es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    // Returns 0 after writing the driver's log to error, with the failed shader already deleted;
    // the caller deletes only shaders that compiled.
    auto compile = [&](GLenum kind, const char* body) -> GLuint {
        const GLuint shader = gl.CreateShader(kind);
        const GLchar* sources[] = {header.c_str(), body};
        gl.ShaderSource(shader, 2, sources, nullptr);
        gl.CompileShader(shader);
        GLint ok = 0;
        gl.GetShaderiv(shader, CompileStatus, &ok);
        if (ok == 0) {
            char log[512] = {};
            gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
            error = fmt::format("the {} shader does not compile: {}", kind == VertexShader ? "vertex" : "fragment", log);
            gl.DeleteShader(shader);
            return 0;
        }
        return shader;
    };
    const GLuint vertex = compile(VertexShader, VertexSource);
    // The fragment shader is tried only after the vertex shader compiled, so error keeps the first
    // failure, and a zero here stands for either one failing.
    const GLuint fragment = vertex != 0 ? compile(FragmentShader, FragmentSource) : 0;
    if (fragment == 0) {
        if (vertex != 0) gl.DeleteShader(vertex);
        return false;
    }
    m_Program = gl.CreateProgram();
    gl.AttachShader(m_Program, vertex);
    gl.AttachShader(m_Program, fragment);
    // Attribute locations take effect at the next link, so these calls must stay ahead of
    // LinkProgram.
    gl.BindAttribLocation(m_Program, PositionAttribute, "a_position");
    gl.BindAttribLocation(m_Program, ColorAttribute, "a_color");
    gl.BindAttribLocation(m_Program, UvAttribute, "a_uv");
    gl.LinkProgram(m_Program);
    // A shader attached to a program is only marked for deletion and goes when the program does,
    // so this is right whether or not the link worked.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = 0;
    gl.GetProgramiv(m_Program, LinkStatus, &linked);
    if (linked == 0) {
        char log[512] = {};
        gl.GetProgramInfoLog(m_Program, sizeof log, nullptr, log);
        error = fmt::format("the sprite program does not link: {}", log);
        return false;
    }
    gl.UseProgram(m_Program);
    // Uniform calls act on the program in use, so UseProgram comes first. The sampler reads unit
    // 0, the unit made active below and left so.
    gl.Uniform1i(gl.GetUniformLocation(m_Program, "u_texture"), 0);
    m_MapLocation = gl.GetUniformLocation(m_Program, "u_map");

    // The vertex array records the attribute layout and the index buffer binding, so it must be
    // bound before both. DrawPending then restores them by binding this one object.
    gl.GenVertexArrays(1, &m_VertexArray);
    gl.BindVertexArray(m_VertexArray);
    gl.GenBuffers(1, &m_VertexBuffer);
    gl.GenBuffers(1, &m_IndexBuffer);
    gl.BindBuffer(ArrayBuffer, m_VertexBuffer);
    gl.BindBuffer(ElementArrayBuffer, m_IndexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    // With a buffer bound, the last argument is a byte offset into it, not an address. Each call
    // also ties the attribute to the buffer bound to ArrayBuffer at that moment.
    gl.VertexAttribPointer(PositionAttribute, 2, Float, 0, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    // The 1 asks for normalising: colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    gl.VertexAttribPointer(ColorAttribute, 4, UnsignedByte, 1, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
    gl.VertexAttribPointer(UvAttribute, 2, Float, 0, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    gl.EnableVertexAttribArray(PositionAttribute);
    gl.EnableVertexAttribArray(ColorAttribute);
    gl.EnableVertexAttribArray(UvAttribute);

    // Untextured geometry samples one white texel, so one program draws everything.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.ActiveTexture(Texture0);
    gl.PixelStorei(UnpackAlignment, 1);
    gl.PixelStorei(PackAlignment, 1);
    gl.GenTextures(1, &m_White);
    gl.BindTexture(Texture2D, m_White);
    gl.TexImage2D(Texture2D, 0, static_cast<GLint>(Rgba8), 1, 1, 0, Rgba, UnsignedByte, white);
    // The default minifying filter wants mipmaps; with only level 0 uploaded the texture would be
    // incomplete and not sample as white.
    gl.TexParameteri(Texture2D, TextureMinFilter, Linear);
    gl.TexParameteri(Texture2D, TextureMagFilter, Linear);

    gl.Enable(Blend);
    // SDL_BLENDMODE_BLEND: colour weighted by the source's alpha, alpha laid over.
    gl.BlendFuncSeparate(SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha);
    // One check covers the whole set-up, since GL keeps an error flag until it is asked for.
    if (const GLenum e = gl.GetError(); e != NoError) {
        error = fmt::format("GL error {:#x} while setting up the batcher", e);
        return false;
    }
    return true;
}

GlRenderBackend::~GlRenderBackend() {
    // The pointer is null when Build failed before Load, and then no GL object exists to delete.
    // GL names belong to a context, so it has to be current for the deletes; if it cannot be, only
    // the context itself is deleted.
    if (m_Gl->DeleteTextures != nullptr && SDL_GL_MakeCurrent(m_Window, m_Context) == 0) {
        GlFunctions& gl = *m_Gl;
        for (const auto& [id, texture] : m_Textures) gl.DeleteTextures(1, &texture.name);
        if (m_White != 0) gl.DeleteTextures(1, &m_White);
        if (m_TargetTexture != 0) gl.DeleteTextures(1, &m_TargetTexture);
        if (m_TargetFramebuffer != 0) gl.DeleteFramebuffers(1, &m_TargetFramebuffer);
        if (m_VertexBuffer != 0) gl.DeleteBuffers(1, &m_VertexBuffer);
        if (m_IndexBuffer != 0) gl.DeleteBuffers(1, &m_IndexBuffer);
        if (m_VertexArray != 0) gl.DeleteVertexArrays(1, &m_VertexArray);
        if (m_Program != 0) gl.DeleteProgram(m_Program);
    }
    SDL_GL_DeleteContext(m_Context);
}

std::string GlRenderBackend::Describe() const {
    return fmt::format("{} {} / {}", m_Es ? "gles" : "gl", StringOf(*m_Gl, Version), StringOf(*m_Gl, Renderer));
}

// Returns 0 on failure, the same id that DrawBatch takes to mean untextured.
TextureId GlRenderBackend::CreateBlankTexture(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Cannot create a {}x{} texture.", width, height);
        return 0;
    }
    GlFunctions& gl = *m_Gl;
    // Errors left by earlier calls would otherwise be blamed on this texture. Each GetError call
    // clears one flag, hence the loop.
    while (gl.GetError() != NoError) {
    }
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(Texture2D, texture);
    // A null pointer reserves the storage without filling it: the texels are undefined until
    // UpdateTextureRows writes them.
    gl.TexImage2D(Texture2D, 0, static_cast<GLint>(Rgba8), width, height, 0, Rgba, UnsignedByte, nullptr);
    gl.TexParameteri(Texture2D, TextureMinFilter, Linear);
    gl.TexParameteri(Texture2D, TextureMagFilter, Linear);
    // Without clamping, linear filtering at an edge would mix in texels from the opposite side.
    gl.TexParameteri(Texture2D, TextureWrapS, ClampToEdge);
    gl.TexParameteri(Texture2D, TextureWrapT, ClampToEdge);
    if (const GLenum e = gl.GetError(); e != NoError) {
        Log::Error("Cannot create a {}x{} texture: GL error {:#x}", width, height, e);
        gl.DeleteTextures(1, &texture);
        return 0;
    }
    // Callers hold ids from this counter, not GL names. GL may reuse a deleted name, while a stale
    // id simply finds nothing in m_Textures.
    const TextureId id = m_NextId++;
    m_Textures.emplace(id, Texture{texture, width, height});
    return id;
}

// Replaces whole rows across the full width, four bytes a pixel: two rows of a texture 256 wide
// need 256 * 2 * 4 = 2048 bytes. Extra bytes are ignored; an unknown id, a bad range or too few
// bytes returns false and changes nothing.
bool GlRenderBackend::UpdateTextureRows(TextureId texture, int firstRow, int rows, std::span<const std::uint8_t> rgba) {
    const auto it = m_Textures.find(texture);
    if (it == m_Textures.end()) return false;
    const Texture& t = it->second;
    // rows is tested for being positive before the size product, where a negative value would turn
    // into a huge unsigned one.
    if (firstRow < 0 || rows <= 0 || firstRow + rows > t.height || rgba.size() < static_cast<std::size_t>(t.width) * rows * 4) {
        Log::Error("Rows {} to {} of a {}x{} texture need {} bytes, got {}.", firstRow, firstRow + rows, t.width, t.height,
                   static_cast<std::size_t>(t.width) * std::max(rows, 0) * 4, rgba.size());
        return false;
    }
    GlFunctions& gl = *m_Gl;
    // A draw of this frame may still sample the rows as they were.
    if (!m_Draws.empty()) DrawPending();
    // Emptied after DrawPending, so that an error from those draws is not taken for a failed
    // upload.
    while (gl.GetError() != NoError) {
    }
    gl.BindTexture(Texture2D, t.name);
    gl.TexSubImage2D(Texture2D, 0, 0, firstRow, t.width, rows, Rgba, UnsignedByte, rgba.data());
    if (const GLenum e = gl.GetError(); e != NoError) {
        Log::Error("Cannot fill a {}x{} texture: GL error {:#x}", t.width, t.height, e);
        return false;
    }
    return true;
}

// An id that is not in the map is ignored, so destroying a texture twice does no harm.
void GlRenderBackend::DestroyTexture(TextureId texture) {
    if (auto it = m_Textures.find(texture); it != m_Textures.end()) {
        // A draw of this frame may still name it.
        if (!m_Draws.empty()) DrawPending();
        m_Gl->DeleteTextures(1, &it->second.name);
        m_Textures.erase(it);
    }
}

// The new target is built and checked in full before the old one is dropped, so a failure returns
// false and leaves the former target in use.
bool GlRenderBackend::SetOffscreenTarget(int width, int height) {
    GlFunctions& gl = *m_Gl;
    while (gl.GetError() != NoError) {
    }
    GLuint texture = 0, framebuffer = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(Texture2D, texture);
    gl.TexImage2D(Texture2D, 0, static_cast<GLint>(Rgba8), width, height, 0, Rgba, UnsignedByte, nullptr);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(Framebuffer, framebuffer);
    gl.FramebufferTexture2D(Framebuffer, ColorAttachment0, Texture2D, texture, 0);
    const bool complete = gl.CheckFramebufferStatus(Framebuffer) == FramebufferComplete && gl.GetError() == NoError;
    // Goes back to the former target, or the window when that is 0. BeginFrame and DrawPending
    // bind the new one when they next run.
    gl.BindFramebuffer(Framebuffer, m_TargetFramebuffer);
    if (!complete) {
        Log::Error("Cannot create a {}x{} offscreen target.", width, height);
        gl.DeleteFramebuffers(1, &framebuffer);
        gl.DeleteTextures(1, &texture);
        return false;
    }
    if (m_TargetFramebuffer != 0) gl.DeleteFramebuffers(1, &m_TargetFramebuffer);
    if (m_TargetTexture != 0) gl.DeleteTextures(1, &m_TargetTexture);
    m_TargetFramebuffer = framebuffer;
    m_TargetTexture = texture;
    m_TargetWidth = width;
    m_TargetHeight = height;
    return true;
}

// Sizes are in pixels of the output, which can differ from the window's size on high-density
// displays.
void GlRenderBackend::OutputSize(int& width, int& height) const {
    if (m_TargetFramebuffer != 0) {
        width = m_TargetWidth;
        height = m_TargetHeight;
        return;
    }
    SDL_GL_GetDrawableSize(m_Window, &width, &height);
    // An empty drawable falls back to the design size, which also keeps DrawPending from dividing
    // by zero.
    if (width <= 0 || height <= 0) {
        width = DesignWidth;
        height = DesignHeight;
    }
}

// Starts an empty frame: geometry queued since the last DrawPending is dropped, not drawn.
void GlRenderBackend::BeginFrame(const Color& clearColor) {
    GlFunctions& gl = *m_Gl;
    m_Vertices.clear();
    m_Indices.clear();
    m_Draws.clear();
    // The size and the fit are taken once here and used until the next BeginFrame, so a resize in
    // mid-frame cannot split the frame between two mappings.
    OutputSize(m_OutputWidth, m_OutputHeight);
    m_Frame = ScreenFit::For(m_OutputWidth, m_OutputHeight, {}, m_WidestAspect);
    gl.BindFramebuffer(Framebuffer, m_TargetFramebuffer);
    gl.Viewport(0, 0, m_OutputWidth, m_OutputHeight);
    // The scissor test limits Clear as well, so it has to be off for the whole output to be
    // cleared.
    gl.Disable(ScissorTest);
    // The clear colour in bytes, as SDL's renderer takes it.
    auto level = [](float v) { return static_cast<float>(std::lround(Mathf::Clamp01(v) * 255)) / 255.0f; };
    // A level of 0.5 gives 127.5, rounds to 128 and becomes 128/255, about 0.502. The alpha of
    // clearColor is not used; the frame starts opaque.
    gl.ClearColor(level(clearColor.r), level(clearColor.g), level(clearColor.b), 1);
    gl.Clear(ColorBufferBit);
}

// Queues the batch without drawing it. The texture id is looked up now, which is why
// DestroyTexture draws what is pending before it deletes the name.
void GlRenderBackend::DrawBatch(const RenderBatch& batch) {
    GLuint texture = m_White;
    if (batch.texture != 0) {
        auto it = m_Textures.find(batch.texture);
        if (it == m_Textures.end()) return;  // destroyed or never made: nothing sensible to draw
        texture = it->second.name;
    }
    OutputRect scissor;
    // A clip of zero width means no clipping, and scissor keeps its default.
    if (batch.clip.width > 0) {
        // The same whole-pixel rectangle SDL's renderer clips to.
        const float s = m_Frame.scale;
        // Design y grows upwards and output y downwards, so the top left corner comes from YMax.
        // The corner rounds down and the size up: a width of 101 at scale 1.5 is 151.5 and becomes
        // 152.
        const Vector2 topLeft = m_Frame.DesignToOutput({batch.clip.x, batch.clip.YMax()});
        scissor = {static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                   static_cast<int>(std::ceil(batch.clip.width * s)), static_cast<int>(std::ceil(batch.clip.height * s))};
        // A clip with width but no height hides everything. It has to be dropped here rather than
        // queued.
        if (scissor.width <= 0 || scissor.height <= 0) return;
    }
    Add(texture, scissor, batch.vertices, batch.indices, false);
}

// Appends geometry in draw order and either extends the last draw or starts a new one. With
// outputPixels the vertices are in output pixels, y down; otherwise in design pixels.
void GlRenderBackend::Add(unsigned texture, const OutputRect& scissor, std::span<const BatchVertex> vertices,
                          std::span<const int> indices, bool outputPixels) {
    if (indices.empty()) return;
    // Taken before the insert, because the batch counts its indices from its own first vertex:
    // with 8 vertices already queued, its index 2 becomes 10.
    const auto base = static_cast<unsigned>(m_Vertices.size());
    const std::size_t firstIndex = m_Indices.size();
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    if (outputPixels) {
        // Back to design pixels, so one mapping serves the whole buffer.
        const float s = m_Frame.scale, top = m_Frame.size.y * s, left = m_Frame.left;
        // The inverse of the design-to-output mapping, on the new vertices only. With scale 1.5, a
        // height of 720 and left 100, top is 1080, so the output point (100, 0) becomes (0, 720).
        for (auto v = m_Vertices.begin() + base; v != m_Vertices.end(); ++v) {
            v->x = (v->x - left) / s;
            v->y = (top - v->y) / s;
        }
    }
    m_Indices.resize(firstIndex + indices.size());
    std::transform(indices.begin(), indices.end(), m_Indices.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                   [base](int i) { return base + static_cast<unsigned>(i); });
    // On an empty list this adds a draw with no indices in the same state, which the test below
    // then extends, so the first batch needs no case of its own.
    Draw& last = m_Draws.empty() ? m_Draws.emplace_back(Draw{texture, scissor, firstIndex, 0}) : m_Draws.back();
    const bool sameState = last.texture == texture && last.scissor.x == scissor.x && last.scissor.y == scissor.y &&
                           last.scissor.width == scissor.width && last.scissor.height == scissor.height;
    // Only the last draw is a candidate: joining an earlier one would change what is painted over
    // what. The index ranges must also touch, as a draw covers one unbroken run.
    if (sameState && last.firstIndex + last.count == firstIndex)
        last.count += indices.size();
    else
        m_Draws.push_back({texture, scissor, firstIndex, indices.size()});
}

// Uploads everything queued, issues the draws in order and empties the lists. It may run several
// times in a frame; each run starts again from vertex 0.
void GlRenderBackend::DrawPending() {
    if (m_Draws.empty()) return;
    GlFunctions& gl = *m_Gl;
    gl.BindFramebuffer(Framebuffer, m_TargetFramebuffer);
    gl.UseProgram(m_Program);
    gl.BindVertexArray(m_VertexArray);
    const float s = m_Frame.scale, w = static_cast<float>(m_OutputWidth), h = static_cast<float>(m_OutputHeight);
    const float top = m_Frame.size.y * s;
    // Scale in xy, offset in zw. For a 1920x1080 output at scale 1.5 with left 0 and height 720,
    // this is about (0.00156, 0.00278, -1, -1), which takes (0, 0) to the bottom left corner (-1,
    // -1) and (1280, 720) to (1, 1).
    gl.Uniform4f(m_MapLocation, 2 * s / w, 2 * s / h, 2 * m_Frame.left / w - 1, 1 - 2 * top / h);
    gl.BindBuffer(ArrayBuffer, m_VertexBuffer);
    // BufferData gives the buffer new contents as a whole, so draws already issued from an earlier
    // upload keep the data they were given.
    gl.BufferData(ArrayBuffer, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(BatchVertex)), m_Vertices.data(), StreamDraw);
    // The index buffer is not bound here: its binding came with the vertex array above.
    gl.BufferData(ElementArrayBuffer, static_cast<GLsizeiptr>(m_Indices.size() * sizeof(unsigned)), m_Indices.data(),
                  StreamDraw);
    // Zero is no queued texture's name, so the first draw binds its own. Nothing can be assumed
    // about the current binding, since the texture methods change it between runs.
    GLuint bound = 0;
    // A negative width matches no rectangle from DrawBatch, so the first draw sets the scissor
    // state whatever it was before.
    OutputRect clipped{-1, -1, -1, -1};
    for (const Draw& draw : m_Draws) {
        if (draw.texture != bound) {
            gl.BindTexture(Texture2D, draw.texture);
            bound = draw.texture;
        }
        // Stored from the top of the output, so it is turned over for GL: at output height 1080, y
        // 100 and height 200 give a lower edge of 1080 - 100 - 200 = 780.
        const OutputRect& c = draw.scissor;
        if (c.x != clipped.x || c.y != clipped.y || c.width != clipped.width || c.height != clipped.height) {
            if (c.width > 0) {
                gl.Enable(ScissorTest);
                // GL counts rows from the bottom.
                gl.Scissor(c.x, m_OutputHeight - c.y - c.height, c.width, c.height);
            } else {
                gl.Disable(ScissorTest);
            }
            clipped = c;
        }
        // The last argument is a byte offset into the index buffer: a draw that starts at index 6
        // begins at byte 24.
        gl.DrawElements(Triangles, static_cast<GLsizei>(draw.count), UnsignedInt,
                        reinterpret_cast<const void*>(draw.firstIndex * sizeof(unsigned)));
    }
    gl.Disable(ScissorTest);
    // Clearing keeps the vectors' memory, so later frames of like size do not allocate again.
    m_Vertices.clear();
    m_Indices.clear();
    m_Draws.clear();
}

void GlRenderBackend::EndFrame() {
    // Side strips exist only when the picture leaves room beside it. They are queued last, so they
    // cover anything that sticks out of the picture, and come in output pixels, hence the true.
    if (m_Frame.left > 0)
        for (const DressingPart& part : SideDressing(m_OutputWidth, m_OutputHeight, m_Frame.left))
            Add(m_White, part.clip, part.vertices, part.indices, true);
    DrawPending();
    if (m_TargetFramebuffer == 0) SDL_GL_SwapWindow(m_Window);
    // A swap into a surface nobody shows (SDL's offscreen driver: an EGL pbuffer,
    // where it does nothing) or an offscreen target never hands the frame to the
    // GL: llvmpipe then keeps every frame's geometry queued (see
    // SdlRenderBackend::EndFrame). A flush ends the frame everywhere; after a real
    // swap it has nothing left to do.
    m_Gl->Flush();
}

// Returns the target as RGBA bytes, top row first, or nothing when GL reports an error; width and
// height are set either way. For the window, call it before EndFrame, as a swap leaves the back
// buffer's contents undefined.
std::vector<std::uint8_t> GlRenderBackend::ReadPixels(int& width, int& height) {
    DrawPending();
    OutputSize(width, height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * height);
    GlFunctions& gl = *m_Gl;
    while (gl.GetError() != NoError) {
    }
    gl.BindFramebuffer(Framebuffer, m_TargetFramebuffer);
    gl.ReadPixels(0, 0, width, height, Rgba, UnsignedByte, pixels.data());
    if (const GLenum e = gl.GetError(); e != NoError) {
        Log::Error("Cannot read the frame's pixels: GL error {:#x}", e);
        return {};
    }
    // GL's rows run bottom to top.
    std::vector<std::uint8_t> swap(row);
    // Swaps each row with its mirror. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // row stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &pixels[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &pixels[static_cast<std::size_t>(height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

// Waits until the GL has really drawn what was queued. Reading a pixel into memory cannot return
// before the commands that decide it are done, where a flush would only send them off; the pixel
// itself is thrown away.
void GlRenderBackend::Finish() {
    DrawPending();
    std::uint8_t pixel[4];
    m_Gl->BindFramebuffer(Framebuffer, m_TargetFramebuffer);
    m_Gl->ReadPixels(0, 0, 1, 1, Rgba, UnsignedByte, pixel);
}

}  // namespace Korvath::Engine
