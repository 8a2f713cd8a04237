/*
 * Passes what LibinputReader reads to the pointer reporter and, when one is set, to the pointer
 * estimate. Each dispatch() calls back into this object as the reader's sink, so the private
 * handlers run inside processPendingEvents(). The run is closed once the reader has nothing left.
 */
#include "backends/libinput/LibinputInputSource.h"

#include <utility>

namespace whiskora {

std::unique_ptr<LibinputInputSource> LibinputInputSource::open(const std::string& seat,
                                                               std::unique_ptr<DeviceNodes> nodes) {
    // The reader keeps a reference to this object, so it is made on the heap before the reader and
    // stays at one address.
    std::unique_ptr<LibinputInputSource> source(new LibinputInputSource());
    source->reader_ = LibinputReader::open(*source, seat, std::move(nodes));
    if (!source->reader_) return nullptr;
    // The devices there now are announced as events; take them in, so that the keyboards count.
    source->processPendingEvents();
    return source;
}

bool LibinputInputSource::moveEstimate(PointerEstimate& estimate) {
    estimate_ = &estimate;
    return true;
}

bool LibinputInputSource::processPendingEvents() {
    const LibinputReader::Dispatched read = reader_->dispatch();
    // Replaced at each read, not summed: a read without motion sets it to 0.
    motionFrames_ = read.motionFrames;
    pointer_.endOfRun();
    return read.any;
}

void LibinputInputSource::buttonPressed(std::uint32_t device, std::uint32_t button) {
    pointer_.pressed({device, button});
}

void LibinputInputSource::buttonReleased(std::uint32_t device, std::uint32_t button, bool isLeft) {
    pointer_.released({device, button}, isLeft);
}

void LibinputInputSource::movedBy(double dx, double dy) {
    if (estimate_) estimate_->moveBy(dx, dy);
    pointer_.moved();
}

void LibinputInputSource::movedTo(double x, double y) {
    if (estimate_) estimate_->moveTo(x, y);
    pointer_.moved();
}

}  // namespace whiskora
