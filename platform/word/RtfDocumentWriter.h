#pragma once
// The document model as rich text in code page 936: A4 pages with the word processor's
// default margins, the page header, paragraphs with alignment, bold, sizes and colours,
// tables with their borders and merged cells, bookmarks, page breaks and PNG pictures.
#include <string>

#include "platform/word/WordModel.h"

namespace Word {

std::string WriteRtf(const DocumentModel& document);

} // namespace Word
