#pragma once
// The picture window: stores the pictures handed to the library as the patient's picture
// files with a PImage row each, shows all the patient's pictures as a scrollable grid of
// thumbnails and lets the user select up to ten for the report.
#include <utility>
#include <vector>

#include "libraries/picturereport/ImbrelotGlobals.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CStatic.h"

class BitmapSelReport : public CDialog {
public:
    BitmapSelReport();
    ~BitmapSelReport() override;

    CStatic m_pictureArea;
    CBitmap m_thumbnails[kPatientPictureLimit];
    CRect m_pictureAreaRect;

    static CString GetModuleFolder();
    // Bare names of the folder's entries (not "." and ".."); at most `limit`.
    static int ListFolderFiles(const CString& folder, CString* names, int limit = kFolderFileLimit);
    // Writes the bitmap in the format of the path's extension and frees it; false when it
    // has no picture or the file could not be written.
    static bool SaveBitmapAsJpeg(const CString& path, CBitmap& bitmap);
    void DrawThumbnail(int k, CBitmap& bitmap, int left, int top, int width, int height);
    void DrawThumbnails();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnShowWindowMessage(WPARAM shown, LPARAM);
    afx_msg LRESULT OnDocumentMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // The picture store: the patient's listed pictures, the question whether to replace
    // them, the handed pictures written and recorded.
    void CollectPatientPictures(const CString& pictureFolder);
    bool DeletePatientPictures(const CString& pictureFolder);
    void StorePictures(const CString& pictureFolder);
    bool RecordPicture(const CString& name, int index);
    std::vector<bool> RecordPictures(const std::vector<std::pair<CString, int>>& stored);
    void WritePictureRow(const CString& name, int index);
    void LoadThumbnails(const CString& pictureFolder);
    void LayOutGrid();
    void ScrollBy(int delta);
};
