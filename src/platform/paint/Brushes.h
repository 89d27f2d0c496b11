#pragma once
// The built-in tools. Each call makes a new brush, so a scene may change its copy (insert a pressure node,
// change the size) without touching other scenes.

#include "platform/paint/Brush.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Paint::Brushes {

std::shared_ptr<Brush> InkPen();    // hard round
std::shared_ptr<Brush> Pencil();    // thin, grainy
std::shared_ptr<Brush> SoftBrush(); // soft round
std::shared_ptr<Brush> Spray();     // scattered dots
std::shared_ptr<Brush> Crayon();    // waxy, shows the paper grain
std::shared_ptr<Brush> Pattern();   // paints the line texture, tiled
std::shared_ptr<Brush> Eraser();    // back to the page
std::shared_ptr<Brush> Bucket();    // flood fill
std::shared_ptr<Brush> Particles(); // glowing particles
std::shared_ptr<Brush> Stamp();     // reveals the line's stamp texture laid over the canvas (water coloring)

// By name: "InkPen", "Pencil", "Brush", "Spray", "Crayon", "Pattern", "Eraser", "Bucket", "Particles", "Stamp";
// nullptr for another name.
std::shared_ptr<Brush> ByName(const std::string& name);
std::vector<std::string> Names();

} // namespace Platform::Paint::Brushes
