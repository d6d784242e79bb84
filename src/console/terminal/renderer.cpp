#include "console/terminal/renderer.hpp"

namespace torvo {

// FIXME: not built yet.
std::string Renderer::render(const Screen&, CursorShape) { return {}; }
void Renderer::forget() { shown_.reset(); }

}  // namespace torvo
