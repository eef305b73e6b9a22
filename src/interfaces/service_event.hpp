#pragma once
#include <map>
#include <string>

namespace pikuro {

// An answer of a phone service (ads, consent, review), delivered between frames.
// A record of keys and values; the key "type" names the kind of event.
struct service_event {
    std::map<std::string, std::string> fields;
    const std::string* kind() const {
        auto it = fields.find("type");
        return it == fields.end() ? nullptr : &it->second;
    }
};

// Where services post their answers; the runtime hands them to elements between frames.
class event_sink {
public:
    virtual ~event_sink() = default;
    virtual void post(service_event e) = 0;
};

}  // namespace pikuro
