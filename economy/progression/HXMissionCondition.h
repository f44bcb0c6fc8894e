// What narrows a mission: a message counts for a mission only while every condition of it
// holds. A condition is made from a dictionary whose "ConditionClass" names its class; the
// base one holds once the message under "MessageName" has been heard by its mission.
// Conditions that remember what they heard keep it only as long as their mission lives.
#pragma once

#include <string>

#include "platform/Value.h"

class HXMissionCondition : public Object {
public:
    // The condition of the class named by "ConditionClass"; a class that is unknown (or
    // no condition) gives a condition that never holds, with a log line.
    static Ptr<HXMissionCondition> missionConditionWithDictionary(Dictionary* dictionary);

    virtual bool initWithDictionary(Dictionary* dictionary);
    // Every message the owning mission hears, before it asks isSatisfied.
    virtual void postMessageWithInfo(const std::string& name, Dictionary* info);
    virtual bool isSatisfied() const { return completed_; }
    const std::string& messageName() const { return messageName_; }

    std::string className() const override { return "HXMissionCondition"; }

protected:
    std::string messageName_;
    bool completed_ = false;
};
