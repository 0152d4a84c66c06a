#pragma once
// The feature pictures of one report and their description texts, in event order. The
// builder owns them: the library only reads the block during the call, and every picture
// is deleted once when this object goes.
#include <memory>
#include <vector>

#include "common/ReportRecords.h"
#include "platform/base/CString.h"
#include "platform/gdi/CBitmap.h"

class CReportPictures {
public:
    // text is the picture's name followed by its mark description.
    void Add(std::unique_ptr<CBitmap> picture, const CString& text);
    int Count() const { return (int)m_pictures.size(); }

    // Valid until the next Add.
    esopicture Block();

private:
    std::vector<std::unique_ptr<CBitmap>> m_pictures;
    std::vector<CString> m_texts;
    std::vector<HBITMAP> m_bitmaps;
    std::vector<const char*> m_textPointers;
};
