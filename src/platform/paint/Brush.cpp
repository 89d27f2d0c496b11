/*
 * Drives a stroke through an ordered node list and keeps a locked, process-wide table of node
 * factories. At the start and end of a stroke the nodes are told first and the brush's event hooks
 * second. Points live in the stroke context, not in the brush, so whatever one step leaves
 * unpainted is found there by the next.
 */
#include "platform/paint/Brush.h"

#include <map>
#include <mutex>

namespace Platform::Paint {

void Brush::InsertAfter(const std::string& after, std::shared_ptr<BrushNode> node) {
    for (auto it = _nodes.begin(); it != _nodes.end(); ++it) {
        if ((*it)->TypeName() == after) {
            // The insertion invalidates the iterator, so the search has to end here.
            _nodes.insert(it + 1, std::move(node));
            return;
        }
    }
    _nodes.insert(_nodes.begin(), std::move(node));
}

BrushNode* Brush::Find(const std::string& typeName) const {
    for (const auto& node : _nodes) {
        if (node->TypeName() == typeName) {
            return node.get();
        }
    }
    return nullptr;
}

void Brush::BeginStroke(StrokeContext& stroke) {
    stroke.brush = this;
    for (const auto& node : _nodes) {
        node->OnStrokeBegin(stroke);
    }
    OnStrokeBegin.Invoke(stroke);
}

void Brush::Step(StrokeContext& stroke, StrokePoint base) {
    // Points that no node marked as copied stay and go through the chain again.
    std::erase_if(stroke.points, [](const StrokePoint& p) { return p.copied; });
    base.kind = BASE_POINT;
    stroke.basePoints.push_back(base);
    RunChain(stroke);
    // Counted after the chain, so nodes see 0 during the first step.
    ++stroke.steps;
}

void Brush::EndStroke(StrokeContext& stroke) {
    std::erase_if(stroke.points, [](const StrokePoint& p) { return p.copied; });
    // Set before the chain runs, so that interpolation emits the segment it was holding back.
    stroke.ending = true;
    RunChain(stroke);
    for (const auto& node : _nodes) {
        node->OnStrokeEnd(stroke);
    }
    OnStrokeEnd.Invoke(stroke);
}

void Brush::RunChain(StrokeContext& stroke) {
    for (const auto& node : _nodes) {
        if (!node->Process(stroke)) {
            break;
        }
    }
}

namespace {
std::mutex s_registryMutex;
std::map<std::string, BrushNodeRegistry::Factory>& Factories() {
    static std::map<std::string, BrushNodeRegistry::Factory> factories;
    return factories;
}
} // namespace

void BrushNodeRegistry::Register(const std::string& typeName, Factory factory) {
    std::lock_guard lock(s_registryMutex);
    Factories()[typeName] = std::move(factory);
}

std::shared_ptr<BrushNode> BrushNodeRegistry::Create(const std::string& typeName) {
    std::lock_guard lock(s_registryMutex);
    auto it = Factories().find(typeName);
    // The factory runs under this non-recursive lock, so it must not call the registry itself.
    return it == Factories().end() ? nullptr : it->second();
}

} // namespace Platform::Paint
