/*
 * Stands in for the desktop in tests of the input tracker. A test sets the public fields to choose
 * what the tracker will be told, delivers events by kind, and then reads the log to check which
 * calls came and in what order. Installed monitors live in a map keyed by token, which adding,
 * removing and delivering share.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "input/InputPlatform.h"

namespace whiskora::testing {

// A desktop under the test's control: it keeps the installed handlers so a test can deliver
// events, and logs every call the tracker makes in order.
class FakeInputPlatform final : public InputPlatform {
public:
    AccessPermission permission{true, {}};
    std::set<MonitorKind> refusedKinds;
    std::uint32_t keyCount = 0;
    Point pointer;
    bool estimated = false;
    std::optional<Rect> panel = Rect{500, 500, 120, 160};

    std::vector<std::string> log;
    std::vector<std::string> printed;
    std::vector<MonitorToken> removed;
    int counterReads = 0;

    AccessPermission requestAccessPermission() override {
        log.push_back("permission");
        return permission;
    }

    // The attempt is logged before a refusal is decided, so a refused kind still shows as "add" in
    // the log but gets no token and no entry in the map.
    std::optional<MonitorToken> addMonitor(MonitorKind kind, MonitorHandler handler) override {
        log.push_back("add " + name(kind));
        if (refusedKinds.contains(kind)) return std::nullopt;
        const MonitorToken token = nextToken_++;
        monitors_[token] = Installed{kind, std::move(handler)};
        return token;
    }

    // at() throws for a token that is unknown or already removed, so a double removal cannot pass
    // unnoticed. The name must be read before the entry is erased.
    void removeMonitor(MonitorToken token) override {
        log.push_back("remove " + name(monitors_.at(token).kind));
        removed.push_back(token);
        monitors_.erase(token);
    }

    std::uint32_t keyDownCount() override {
        ++counterReads;
        log.push_back("read counter");
        return keyCount;
    }

    // These three queries leave no trace in the log, so tests that compare it need not account for
    // them.
    Point pointerLocation() override { return pointer; }
    bool pointerLocationIsEstimated() override { return estimated; }
    std::optional<Rect> panelFrame() override { return panel; }

    void printLine(std::string_view line) override {
        log.push_back("print " + std::string(line));
        printed.emplace_back(line);
    }

    bool isInstalled(MonitorKind kind) const { return handlerOf(kind) != nullptr; }
    std::size_t installedCount() const { return monitors_.size(); }

    // Delivers one event to every installed monitor of that kind.
    void deliver(MonitorKind kind) {
        // Walks a copy, so a handler may add or remove monitors without invalidating the loop. A
        // monitor removed during the delivery is still called, and one added has to wait for the
        // next. Tokens rise, so the order is that of installation.
        for (const auto& [token, monitor] : std::map(monitors_)) {
            if (monitor.kind == kind) monitor.handler();
        }
    }

    // Keeps the handlers, as a platform would after the tracker has gone.
    std::vector<MonitorHandler> handlers() const {
        std::vector<MonitorHandler> all;
        for (const auto& [token, monitor] : monitors_) all.push_back(monitor.handler);
        return all;
    }

    static std::string name(MonitorKind kind) {
        switch (kind) {
            case MonitorKind::globalPointerMoved: return "globalPointerMoved";
            case MonitorKind::localPointerMoved: return "localPointerMoved";
            case MonitorKind::localKeyDown: return "localKeyDown";
            case MonitorKind::globalLeftMouseUp: return "globalLeftMouseUp";
        }
        // Reached just for a value outside the enumeration, as the switch covers each named kind.
        return "?";
    }

private:
    struct Installed {
        MonitorKind kind;
        MonitorHandler handler;
    };

    // The pointer refers into the map and holds until that monitor is removed.
    const MonitorHandler* handlerOf(MonitorKind kind) const {
        for (const auto& [token, monitor] : monitors_) {
            if (monitor.kind == kind) return &monitor.handler;
        }
        return nullptr;
    }

    // Counts up and is never reset, so a token is not handed out twice, even after its monitor is
    // removed.
    MonitorToken nextToken_ = 100;
    std::map<MonitorToken, Installed> monitors_;
};

}  // namespace whiskora::testing
