// A secret setting (an API key, a client secret): held apart from ordinary strings so
// that it cannot reach a log line, the state dump or a file by accident. There is no
// conversion to text; the one client that needs the value asks for it by name.
#pragma once

#include <string>
#include <utility>

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}

    bool empty() const { return value_.empty(); }
    size_t length() const { return value_.size(); }
    // The value itself, for handing to the client that uses it, never for printing.
    const std::string& revealForClient() const { return value_; }
    // What logs and dumps may show: "set" or "missing".
    const char* presence() const { return value_.empty() ? "missing" : "set"; }

    bool operator==(const Secret& o) const { return value_ == o.value_; }

private:
    std::string value_;
};
