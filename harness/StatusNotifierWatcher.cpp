/*
 * Serves a StatusNotifier watcher on a bus from a background thread, and reads an item's icon over
 * a separate, short-lived connection. The constructor starts the thread and blocks until the name
 * is owned or the setup has failed. From then on serve() dispatches the bus calls, so
 * registerItem() runs on that thread, and the item list it fills is shared with callers of items()
 * under a mutex.
 */
#include "harness/StatusNotifierWatcher.h"

#include <future>
#include <utility>

#include "harness/BusReply.h"

namespace whiskora::testing {

namespace {

constexpr const char* watcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* watcherPath = "/StatusNotifierWatcher";
constexpr const char* itemPath = "/StatusNotifierItem";
constexpr const char* itemInterface = "org.kde.StatusNotifierItem";

// A client connection to the bus at that address; null when it cannot be reached.
sd_bus* connect(const std::string& address) {
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) return nullptr;
    // The address and the client flag have to be set before the start; the flag makes sd-bus
    // introduce itself to the bus daemon, without which it could not own a name.
    if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0) {
        sd_bus_unref(bus);
        return nullptr;
    }
    // An item that stalls fails the check that waits on it, not the whole test binary.
    sd_bus_set_method_call_timeout(bus, 5'000'000);
    return bus;
}

int hostRegistered(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "b", 1);
}

int protocolVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "i", 0);
}

int registerHost(sd_bus_message* call, void*, sd_bus_error*) { return sd_bus_reply_method_return(call, ""); }

}  // namespace

StatusNotifierWatcher::StatusNotifierWatcher(const std::string& busAddress) {
    std::promise<std::string> started;
    auto failure = started.get_future();
    // Each way through this thread has to set `started`, which is captured by reference: the
    // constructor waits in failure.get() until then and would otherwise hang.
    thread_ = std::thread([this, busAddress, &started] {
        // Static because sd-bus keeps a pointer to the table and does not copy it.
        static const sd_bus_vtable vtable[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", hostRegistered, 0, SD_BUS_VTABLE_PROPERTY_CONST),
            SD_BUS_PROPERTY("ProtocolVersion", "i", protocolVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
            SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", registerItem, 0),
            SD_BUS_METHOD("RegisterStatusNotifierHost", "s", "", registerHost, 0),
            SD_BUS_SIGNAL("StatusNotifierItemRegistered", "s", 0),
            SD_BUS_VTABLE_END,
        };
        sd_bus* bus = connect(busAddress);
        if (!bus) {
            started.set_value("cannot reach the bus at " + busAddress);
            return;
        }
        // The object is added before the name is requested, so that a client that sees the name
        // appear finds the methods behind it. With flags 0 the request neither queues nor
        // replaces: it fails when another connection owns the name.
        if (sd_bus_add_object_vtable(bus, nullptr, watcherPath, watcherName, vtable, this) < 0 ||
            sd_bus_request_name(bus, watcherName, 0) < 0) {
            sd_bus_flush_close_unref(bus);
            started.set_value(std::string("cannot serve ") + watcherName);
            return;
        }
        started.set_value({});
        serve(bus);
        sd_bus_flush_close_unref(bus);
    });
    failure_ = failure.get();
}

StatusNotifierWatcher::~StatusNotifierWatcher() {
    stopping_ = true;
    thread_.join();
}

std::vector<std::string> StatusNotifierWatcher::items() const {
    const std::lock_guard lock(mutex_);
    return items_;
}

void StatusNotifierWatcher::serve(sd_bus* bus) {
    while (!stopping_) {
        // A positive result means that something was handled and more may be queued, so the loop
        // processes again before it waits. The wait ends after 50,000 microseconds, 50 ms, so that
        // `stopping_` is noticed on a quiet bus too.
        if (sd_bus_process(bus, nullptr) > 0) continue;
        sd_bus_wait(bus, 50'000);
    }
}

int StatusNotifierWatcher::registerItem(sd_bus_message* call, void* watcher, sd_bus_error*) {
    const char* service = nullptr;
    const int read = sd_bus_message_read(call, "s", &service);
    if (read < 0) return read;
    // An item may name its object path instead, on the connection that called.
    const char* sender = sd_bus_message_get_sender(call);
    // A call with "/some/path" from connection :1.42 records ":1.42"; a call with
    // "org.example.Item" records that name.
    const std::string item = service[0] == '/' && sender ? sender : service;
    {
        auto& self = *static_cast<StatusNotifierWatcher*>(watcher);
        // Held for the push alone, so that items() on another thread does not wait for the signal
        // and the reply.
        const std::lock_guard lock(self.mutex_);
        self.items_.push_back(item);
    }
    sd_bus_emit_signal(sd_bus_message_get_bus(call), watcherPath, watcherName, "StatusNotifierItemRegistered", "s",
                       item.c_str());
    return sd_bus_reply_method_return(call, "");
}

// Runs on the caller's thread, hence the connection of its own: serve() is using the other one,
// and an sd-bus connection is not for use by several threads at once.
std::vector<ItemPixmap> StatusNotifierWatcher::iconPixmaps(const std::string& busAddress, const std::string& item) {
    sd_bus* bus = connect(busAddress);
    if (!bus) return {};
    std::vector<ItemPixmap> pixmaps;
    BusReply reply;
    if (sd_bus_get_property(bus, item.c_str(), itemPath, itemInterface, "IconPixmap", &reply.error, &reply.message,
                            "a(iiay)") >= 0 &&
        sd_bus_message_enter_container(reply.message, 'a', "(iiay)") > 0) {
        while (sd_bus_message_enter_container(reply.message, 'r', "iiay") > 0) {
            ItemPixmap pixmap;
            const void* bytes = nullptr;
            std::size_t size = 0;
            if (sd_bus_message_read(reply.message, "ii", &pixmap.width, &pixmap.height) < 0 ||
                sd_bus_message_read_array(reply.message, 'y', &bytes, &size) < 0) {
                break;
            }
            // The protocol sends each pixel as A, R, G, B bytes.
            const auto* byte = static_cast<const unsigned char*>(bytes);
            // The bound leaves out a partial pixel at the end: 10 bytes give two pixels. Bytes FF
            // 10 20 30 become 0xFF102030 on a machine of either byte order.
            for (std::size_t i = 0; i + 3 < size; i += 4) {
                pixmap.argb.push_back(std::uint32_t{byte[i]} << 24 | std::uint32_t{byte[i + 1]} << 16 |
                                      std::uint32_t{byte[i + 2]} << 8 | byte[i + 3]);
            }
            // Keeps a picture only when its pixels match its stated size, since at() indexes by
            // width and height unchecked: 2 × 2 needs 16 bytes.
            if (pixmap.argb.size() == static_cast<std::size_t>(pixmap.width) * static_cast<std::size_t>(pixmap.height)) {
                pixmaps.push_back(std::move(pixmap));
            }
            // Leaves this struct, so that the loop's next enter finds the following one or the
            // array's end.
            sd_bus_message_exit_container(reply.message);
        }
    }
    sd_bus_flush_close_unref(bus);
    return pixmaps;
}

}  // namespace whiskora::testing
