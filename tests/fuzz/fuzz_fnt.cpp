// Bitmap-font reader and labels under libFuzzer: any input read as a ".fnt" file must
// give a font or a refusal (with log lines), never a crash, a leak or undefined
// behaviour; a font that was read must lay out any text, the input itself included
// (broken UTF-8, line breaks, colour tags of any shape), and measure it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/QKBMFontConfiguration.h"
#include "engine/QKLabelBMMulticolorFont.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogSink quiet = setLogSink([](const std::string&) {});
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The colour-tag helpers take any text, font or not.
    const std::string shown = QKLabelBMMulticolorFont::stringWithColorCodesRemoved(text);
    QKLabelBMMulticolorFont::color3BWithStringCode(text);
    const std::vector<unsigned> codes = qkCodePointsOfUTF8(shown);
    if (qkCodePointsOfUTF8(qkUTF8OfCodePoints(codes)) != codes) __builtin_trap();

    auto font = make<QKBMFontConfiguration>();
    if (!font->initWithStringName(text, "fuzz.fnt")) return 0;
    for (unsigned c = 0; c < kQKBMFontMaxChars + 2; ++c) {
        const qkBMFontDef* d = font->definitionForChar(c);
        if (d && (d->charID != c || d->rect.size.width < 0 || d->rect.size.height < 0)) __builtin_trap();
    }

    auto label = make<QKLabelBMMulticolorFont>();
    if (!label->initWithStringConfigurationTexture("", font, nullptr)) __builtin_trap();
    // The input's start as a text as well (its whole length would only slow the run).
    for (const std::string& s : {std::string("Mission: <color={235,70,40}>hit</color>\nA\rB"), text.substr(0, 256)}) {
        label->setStringWithColorTags(s);
        for (float ax : {0.0f, 0.5f, 1.0f}) label->setAnchorPoint(Point(ax, 0.5f));
        const unsigned n = static_cast<unsigned>(qkCodePointsOfUTF8(label->string()).size());
        if (label->quantityOfLines() < 1) __builtin_trap();
        const qkRange fit = label->rangeInStringFittedInWidth(label->string(), 200);
        if (fit.location != 0 || fit.length > n) __builtin_trap();
        for (unsigned i = 0; i <= n && i < 64; ++i) label->positionForCharIndexWithString(i, label->string());
    }
    label->setString("");
    return 0;
}
