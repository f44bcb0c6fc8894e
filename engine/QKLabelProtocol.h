// What text-showing nodes (labels) answer: their string.
#pragma once

#include <string>

class QKLabelProtocol {
public:
    virtual ~QKLabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual std::string string() const = 0;
};
