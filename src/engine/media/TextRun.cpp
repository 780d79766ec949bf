/*
 * Takes over the string, then measures that member, which is declared before width.
 */
#include "engine/media/TextRun.h"

#include "engine/media/FontQuad.h"

TextRun::TextRun(std::string text_, FontQuad* font, uint32_t colour_)
    : text(std::move(text_)), width(font->getTextWidth(text).width), colour(colour_) {}

TextRun::~TextRun() = default;
