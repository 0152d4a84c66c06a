#pragma once
// The study view of the analysis program: a window laid out as a recording window (waveform
// plot, topography with its colour legend and anatomy schematic, tool panel, tool bar and
// status bar) from which a study file is opened and handed to the topography window, and a
// study is saved as a new study of the patient.
#include <memory>
#include <vector>

#include "analysis/render/AnatomyLink.h"
#include "analysis/render/CloudPane.h"
#include "analysis/render/DrawToolBar.h"
#include "analysis/render/ScrollCloudImage.h"
#include "analysis/render/ScrollWavePane.h"
#include "analysis/render/WavePane.h"
#include "analysis/shell/TrueColorToolBar.h"
#include "analysis/topography/CloudWindowState.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CStatusBar.h"

// A memory surface of the study view: a device context with its bitmap.
struct viewsurface {
    CDC dc;
    CBitmap bitmap;
    int width = 0;
    int height = 0;
};

class CDrawDlg : public CDialog {
public:
    explicit CDrawDlg(CWnd* parent = nullptr);
    ~CDrawDlg() override;

    BOOL PreTranslateMessage(MSG* msg) override;

    // Layout and zoom (DrawDlgLayout.cpp).
    void UpdateSensorLayout();
    void LayOutDepths(float catheterDepth);
    void BuildColorBar();
    void BuildViews();
    void OnStaticCloud();

    // Marks, legend and depth (DrawDlgMarks.cpp, DrawDlgLegend.cpp).
    int ChannelFromY(int dy) const;
    void ApplyCatheterDepth(float depth);
    void RelabelChannelPositions();
    int CountMarksOfKind(const CString& kind) const;
    void RedrawColorLegend(int upper, int lower, const POINT* pointer);

    // The anatomy pane (DrawDlgAnatomy.cpp).
    void CreateAnatomy();
    void DrawAnatomy();
    void RedrawAnatomy();
    bool GrabLandmark(CPoint point);
    bool DragLandmark(CPoint point);
    void ReleaseLandmark();
    bool TrackLandmarkMenu(CPoint point);

    // Commands (DrawDlgCommands.cpp).
    void UpdateCaption(const CString& fileName);
    BOOL LoadPressureSetup();

    // Opening (DrawDlgOpen.cpp).
    bool ReadEsophagealStudyFile();
    bool ReadAnorectalStudyFile();
    bool Read3DAnorectalStudyFile();
    bool ImportLegacyEsoFile();
    // The readers on a chosen path; the file dialogs of the commands call these.
    bool ReadEsophagealStudyPath(const CString& path);
    bool ReadAnorectalStudyPath(const CString& path);

    // Saving and backups (DrawDlgSave.cpp).
    bool WriteStudyFileShort(CString path, int sampleCount, int markCount);
    bool SaveTempFiles(int sampleCount, int markCount);
    bool LoadRawDataFile();

    // State shared by the parts of the window.
    int m_workWidth = 0;
    int m_workHeight = 0;
    CRect m_plotRect;
    int m_waveLeft = 0;
    int m_clientRight = 0;
    int m_waveWidth = 0;
    int m_windowSamples = 0;
    int m_savedWindowSamples = 0;
    bool m_zoomedIn = false;
    int m_timeAxisHeight = 0;
    int m_labelHeight = 0;
    CRect m_waveRect;
    CRect m_waveClientRect;
    int m_cloudLeft = 0;
    int m_cloudWidth = 0;
    int m_cloudImageWidth = 0;
    int m_cloudStride = 0;
    int m_cloudImageHeight = 0;
    CRect m_legendRect, m_anatomyRect, m_cloudRectLegend, m_cloudRectFull, m_cloudRectNarrow;
    int m_axisHeight = 0;
    int m_cloudTop = 0, m_cloudTop2 = 0;
    int m_cloudBottom = 0, m_cloudBottom2 = 0;
    int m_channelCount = 0;
    std::vector<channelcolor> m_channelColors;
    std::unique_ptr<CPen[]> m_channelPens;  // one per channel
    bool m_pensBuilt = false;
    std::vector<std::vector<int>> m_channelBuffers;   // the samples of the opened study, per channel
    std::vector<std::vector<int>> m_channelBuffers2;  // the playback's copy
    std::vector<std::vector<float>> m_impedanceBuffers;
    std::vector<int> m_channelSelected;
    float m_catheterDepth = 0.0f;
    bool m_cloudMode = true;
    bool m_showLegendPane = true;
    bool m_showAnatomyPane = false;
    bool m_running = true;
    bool m_paused = false;
    bool m_layoutDone = false;
    bool m_viewsBuilt = false;
    bool m_cloudShown = false;
    bool m_playing = false;
    int m_playPos = 0;
    int m_waveOrigin = 0;
    int m_viewKind = 1;
    bool m_threadsEnabled = false;
    CString m_lastMarkKind;
    bool m_markJustPlaced = false;
    int m_colorBase = -5;
    int m_colorMax = 150;
    int m_legendColumnWidth = 0;
    int m_legendLength = 0;
    int m_legendTop = 0;
    int m_legendBottom = 0;
    int m_legendX = 0;  // left edge of the legend's colour column
    POINT m_pointer[5] = {};  // the impedance pointer's outline beside the legend
    bool m_pointerDragging = false;
    CPoint m_pointerLast;
    // The anatomy schematic and what the window lends it: landmark shapes, show and drag
    // flags, pending drags and the PIP band rows.
    std::unique_ptr<CAnatomyDiagram> m_anatomy;
    AnatomyLink m_anatomyLink;
    bool m_allLandmarksShown = false;
    // The operation number of the study this window saved last; a further save rewrites it.
    CString m_savedOperationNumber;
    bool m_backupToFirst = true;  // the next backup writes tempfile1
    int m_lastBackupSamples = 0;

    std::unique_ptr<CScrollCloudImage> m_scrollCloud;
    std::unique_ptr<CScrollWavePane> m_scrollWave;
    std::unique_ptr<CWavePane> m_wavePane;
    std::unique_ptr<CCloudPane> m_cloudPaneLegend, m_cloudPaneFull, m_cloudPaneNarrow;

    CDrawToolBar m_drawToolBar;
    CStatusBar m_statusBar;
    HICON m_hIcon;  // icon 271
    CTrueColorToolBar m_toolBar;
    CProgressCtrl m_progress;
    CScrollBar m_scrollBar1, m_scrollBar2;
    CMenu m_menu, m_landmarkMenu, m_markMenu;
    CRgn m_channelLabelRgn;

    // Closing with unsaved work of a loaded study asks whether to save it first ("保存数据");
    // false when the window stays.
    bool ConfirmClose();
    void OnCancel() override;

    // Message and command handlers.
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnZoomInWave();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOutWave();
    afx_msg void OnZoom100();
    afx_msg void OnOpenStudyFile();
    afx_msg void OnOpenLegacyData();
    afx_msg void OnSaveStudy();
    afx_msg void OnFileClose();
    afx_msg void OnOptions();
    afx_msg void OnShowLeftPane();
    afx_msg void OnHideLeftPane();
    afx_msg void OnToggleAnatomyPane();
    afx_msg void OnLandmarkCommand(UINT id);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    void CreateBars();
    void CreateProgressBar();
    void InitViewState();
    void ClearStudyData();
    // The schematic of a study just read, its shapes on the study's landmark lines or depths.
    void TakeLandmarkLines();
    void SetResultFlags();
    void ResetRecordsForOpen();
    void LoadReportPrintSettingsFile();
    void PlaceMark(CPoint point);
    void StepColorRange(CPoint point);
    void PaintLegend();
    void ReleaseViews();
    CString NextOperationNumber();
    bool InsertStudyRow(const CString& fileName);
    void WriteShortLayout(CArchive& ar, int sampleCount, int markCount);
    // A point of the window in the anatomy pane's coordinates, and whether it lies on the shown pane.
    CPoint AnatomyPanePoint(CPoint point) const;
    bool InAnatomyPane(CPoint point) const;
};

// The process-wide surfaces of the study view, shared by every object of the class.
extern viewsurface g_waveSurface, g_legendSurface, g_cloudSurfaceLegend, g_cloudSurfaceFull, g_cloudSurfaceNarrow,
    g_anatomySurface, g_anatomyCloudSurface, g_anatomyLabelSurface, g_scrollCloudSurface;
extern std::vector<int> g_cloudRowTable;
extern std::vector<int> g_channelRowTable;
// The palette of the study view (g_cloudPalette points into it).
extern std::vector<COLORREF> g_studyViewPalette;
extern CRgn g_baseDownArrowRgn, g_baseUpArrowRgn, g_maxDownArrowRgn, g_maxUpArrowRgn;
extern int g_tankPressure;
extern bool g_channelSelectionChanged;
