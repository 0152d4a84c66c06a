/*
 * Keeps pictures and texts paired by index; Block rebuilds its pointer arrays from them on each
 * call, so calling it again adds no duplicates.
 */
#include "analysis/reports/ReportPictures.h"

void CReportPictures::Add(std::unique_ptr<CBitmap> picture, const CString& text)
{
    m_pictures.push_back(std::move(picture));
    m_texts.push_back(text);
}

esopicture CReportPictures::Block()
{
    m_bitmaps.clear();
    m_textPointers.clear();
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        m_bitmaps.push_back(m_pictures[i].get());
        m_textPointers.push_back(m_texts[i]);
    }
    return esopicture{Count(), m_bitmaps.data(), m_textPointers.data()};
}
