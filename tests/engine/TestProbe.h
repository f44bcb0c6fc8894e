// An interval action for tests: writes its steps (and its stop) into a log, keeps
// the time fractions it was updated with, and can act from inside its own step.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/QKAction.h"

using TestLog = std::vector<std::string>;

class Probe : public QKActionInterval {
public:
    Probe(std::string name, TestLog* log, float duration = 10)
        : QKActionInterval(duration), name_(std::move(name)), log_(log) {}
    Ptr<QKAction> copy() const override { return make<Probe>(name_, log_, duration_); }
    void step(float dt) override {
        log_->push_back(name_);
        QKActionInterval::step(dt);
        if (onStep) onStep();
    }
    void update(float t) override { times.push_back(t); }
    void stop() override {
        log_->push_back(name_ + ".stop");
        QKActionInterval::stop();
    }
    std::function<void()> onStep;
    std::vector<float> times;

private:
    std::string name_;
    TestLog* log_;
};
