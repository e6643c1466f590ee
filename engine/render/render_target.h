#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"

namespace eng {

class Renderer;

// An off-screen picture of w x h design units. render() draws a node (with its children) into it as
// if the node were the root of a scene of that size; save_png() writes the result and calls back
// with success.
class RenderTarget {
  public:
    static std::unique_ptr<RenderTarget> create(int width, int height);
    ~RenderTarget();
    void render(Node& node);
    void save_png(const std::string& path,
                  std::function<void(bool ok, const std::string& path)> done);
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    RenderTarget(int w, int h, std::unique_ptr<Renderer> r);
    int width_;
    int height_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace eng
