// The piece that covers a cut edge: a middle strip with an end cap on each side. The
// stub itself draws nothing; its three parts carry the art.
#pragma once

#include <string>
#include <vector>

#include "engine/QKSprite.h"

class HXGrumboCutStub : public QKSprite {
public:
    // The three default frames: middle strip, left end, right end.
    static const std::vector<std::string>& defaultStubEdge();

    // length in metres; frames [middle, left end, right end] (fewer: the defaults);
    // defaultPartSize picks the shorter middle strip of a stub on a part.
    bool initWithStubSizeWithStubEdgeTypeDefaultPartSize(float length, const std::vector<std::string>& frames,
                                                         bool defaultPartSize);
    // A stub along a line dictionary ("begin", "end", optional "angle" in degrees) on
    // the sprite, for the caller to add; null without a line (logged).
    static Ptr<HXGrumboCutStub> createStubWithLineDictionaryWithStubEdgeTypeOntoSprite(
        const Dictionary* line, const std::vector<std::string>& frames, QKSprite* sprite);

    QKSprite* centralPart() const { return centralPart_.get(); }
    QKSprite* leftPart() const { return leftPart_.get(); }
    QKSprite* rightPart() const { return rightPart_.get(); }

    uint8_t opacity() const override;
    void setOpacity(uint8_t o) override;
    qkColor3B color() const override;
    void setColor(qkColor3B c) override;

private:
    Ptr<QKSprite> centralPart_, leftPart_, rightPart_;
};
