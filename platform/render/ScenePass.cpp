#include "platform/render/ScenePass.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlUtil.h"
#include "platform/render/GpuContext.h"
#include "platform/render/MeshRenderer.h"

namespace tenun {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModelViewProjection;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec4 uMainColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = (uTextured ? texture(uTexture, vUv) : vec4(1.0)) * uMainColor;
}
)";

struct Program {
  unsigned generation = 0;
  GLuint name = 0;
  GLint modelViewProjection = -1;
  GLint textured = -1;
  GLint mainColor = -1;
};

// Made once per context; a context takes its objects with it when it goes.
const Program* SceneProgram() {
  static Program program;
  if (program.generation != gpu::Generation()) {
    program = {gpu::Generation(), gl::CompileProgram(kVertexShader, kFragmentShader, "mesh"), -1, -1, -1};
    if (program.name) {
      program.modelViewProjection = glGetUniformLocation(program.name, "uModelViewProjection");
      program.textured = glGetUniformLocation(program.name, "uTextured");
      program.mainColor = glGetUniformLocation(program.name, "uMainColor");
      glUseProgram(program.name);
      glUniform1i(glGetUniformLocation(program.name, "uTexture"), 0);
    }
  }
  return program.name ? &program : nullptr;
}

struct Item {
  const MeshRenderer* renderer;
  const Material* material;
  Mat4 modelViewProjection;
  float distance;  // along the view direction
};

void DrawItem(const Program& program, const Item& item) {
  const Mesh& mesh = *item.renderer->GetMesh();
  if (!mesh.Bind()) return;
  const unsigned texture = item.material->texture ? item.material->texture->GlName() : 0;
  glUniform1i(program.textured, texture ? 1 : 0);
  if (texture) glBindTexture(GL_TEXTURE_2D, texture);
  const Color& c = item.material->mainColor;
  glUniform4f(program.mainColor, c.r, c.g, c.b, c.a);
  glUniformMatrix4fv(program.modelViewProjection, 1, GL_FALSE, item.modelViewProjection.m.data());
  glDrawElements(GL_TRIANGLES, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr);
}

}  // namespace

void DrawScene(const Camera& camera) {
  if (camera.clearBackground) {
    const Color& bg = camera.backgroundColor;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const Program* program = SceneProgram();
  if (!program) return;

  const Mat4 view = camera.ViewMatrix();
  const Mat4 viewProjection = camera.ProjectionMatrix() * view;
  std::vector<Item> opaque, blended;
  for (const MeshRenderer* renderer : camera.GetWorld().All<MeshRenderer>()) {
    const Material* material = renderer->DrawnMaterial();
    if (!renderer->ActiveAndEnabled() || !material || !renderer->GetMesh()) continue;
    const Mat4 model = renderer->Object().WorldMatrix();
    const float distance = -view.TransformPoint(renderer->WorldBounds().center).z;
    (material->alphaBlend ? blended : opaque).push_back({renderer, material, viewProjection * model, distance});
  }
  std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  glUseProgram(program->name);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);  // cloth is seen from both sides
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  for (const Item& item : opaque) DrawItem(*program, item);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& item : blended) DrawItem(*program, item);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace tenun
