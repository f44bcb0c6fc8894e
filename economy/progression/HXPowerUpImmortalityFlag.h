// The guard that an item which kills or carries off the character holds as a member:
// while it is raised the power-up manager may not keep the character alive. Raising it
// sends setImmortalityDisable YES to the power-up slot; lowering it, or its end while
// raised, sends NO. Raising a raised guard or lowering a lowered one sends nothing.
#pragma once

class HXPowerUpImmortalityFlag {
public:
    HXPowerUpImmortalityFlag() = default;
    ~HXPowerUpImmortalityFlag();
    HXPowerUpImmortalityFlag(const HXPowerUpImmortalityFlag&) = delete;
    HXPowerUpImmortalityFlag& operator=(const HXPowerUpImmortalityFlag&) = delete;

    void raise();
    void lower();
    bool isRaised() const { return raised_; }

private:
    bool raised_ = false;
};
