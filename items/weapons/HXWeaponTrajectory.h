// A drawn flight path as a row of dots ("Dot.png") on the play field. Dots are appended while
// the finger moves; dots inserted in front of the path stay invisible until they are made to
// appear one after the other (appearStretchedDots); behind the missile the path fades away
// dot by dot from its start.
#pragma once

#include <vector>

#include "engine/QKLayer.h"

class QKSprite;

class HXWeaponTrajectory : public QKLayer {
public:
    static constexpr float kTick = 0.01f;
    static Ptr<HXWeaponTrajectory> node();
    HXWeaponTrajectory();
    ~HXWeaponTrajectory() override;

    void addNewDotAtPosition(Point p);
    // An invisible dot at the index (past the end: appended).
    void addNewDotAtPositionAndIndex(Point p, unsigned index);
    // The live dot list (the missile keeps reading it during its flight).
    const std::vector<Ptr<QKSprite>>& getPointsArray() const { return dotArray_; }
    unsigned getArrayCount() const { return static_cast<unsigned>(dotArray_.size()); }
    QKSprite* getSpriteAtIndex(unsigned i) const { return i < dotArray_.size() ? dotArray_[i].get() : nullptr; }
    QKSprite* getLastSprite() const { return dotArray_.empty() ? nullptr : dotArray_.back().get(); }

    // Dots n, n - 1, ..., 0 fade in, one a tick.
    void appearStretchedDots(unsigned n);
    // The dots 0 ... n of the stretch show fully at once.
    void canselStretch();
    void fadeOneByOne();
    void fadeAllDots();
    // Fades every dot and empties the path 0.4 s later.
    void cleanTrajectory();
    void cleanArray();

    bool isFading() const { return isFading_; }
    unsigned currentDotNumber() const { return currentDotNumber_; }
    unsigned fadeDotNumber() const { return fadeDotNumber_; }
    unsigned stretchIndex() const { return stretchIndex_; }

    std::string className() const override { return "HXWeaponTrajectory"; }

private:
    void appearDots(float dt);
    void fadeOneDot(float dt);
    Ptr<QKSprite> newDot(Point p);

    std::vector<Ptr<QKSprite>> dotArray_;
    unsigned currentDotNumber_ = 0;
    unsigned fadeDotNumber_ = 0;
    unsigned stretchIndex_ = 0;
    unsigned current_stretchIndex_ = 0;
    bool isFading_ = false;
};
