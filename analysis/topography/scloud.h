#pragma once
// The topography window of one study: a modal dialog that shows the loaded study as a colour
// pressure topography with its legend, time axis, depth ruler and marks, zooms, scrolls and
// plays it back, places and edits marks with their analysis frames, and reruns the analysis.
// Callers construct it without a parent after the study is read and run DoModal; closing the
// window releases the study.
#include <functional>
#include <memory>
#include <vector>

#include "analysis/engine/AutoAnalysis.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/SignalConditioning.h"
#include "analysis/render/WaveImage.h"
#include "analysis/shell/TrueColorToolBar.h"
#include "analysis/studyfile/StudyFileSaver.h"
#include "analysis/topography/ColorBar.h"
#include "analysis/topography/cloudChild.h"
#include "analysis/topography/cloudInfo.h"
#include "analysis/topography/ScloudToolBar.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CToolBar.h"

class CAnatomyDiagram;
struct AnatomyLink;
class CCloudImage;
class CDrawDlg;
struct cloudrefs;
struct markitem;

// Landmark display flags, in the order of m_showLandmarks.
enum { kShowLes, kShowUes, kShowUesLower, kShowLesUpper, kShowUesUpper, kShowLesLower, kShowPip, kShowGas, kShowTz };

class NewCatheter;

class scloud : public CDialog {
public:
    explicit scloud(CWnd* parent = nullptr);
    ~scloud() override;

    // Start-up and display objects (scloud.cpp, scloudDisplay.cpp).
    void CreateDisplayObjects();
    void RedrawColonThumbnail();

    // Palette, sensor geometry and display settings (scloudGeometry.cpp).
    void BuildPalette();
    int FindFirstWideSpacing();
    void ComputeSensorPositions(int keep);
    void ComputeDepthScale();
    BOOL LoadDisplaySettings(BOOL load);
    void SuppressOverRangeSamples(int channel);
    void ResetMeasurementState();

    // Rendering (scloudDisplay.cpp).
    void RenderCloud(CDC* dc);
    void RedrawCloud();
    void RenderDiagramCloud(CDC* dc);
    void RedrawDiagramCloud();
    void DrawDiagram();
    void DrawNavigationLine(CDC* dc, int x, int top, int bottom, unsigned seconds);
    void RedrawCursorCurves();
    void LayoutDiagramView();
    void LayoutDiagram();
    void RedrawShownPage();
    void UpdateRegionRows();
    // The region lines of the marks not held by the user take the landmark depths.
    void PlaceLandmarkLines();
    void DrawLegend();

    // Time window, zoom and scrolling (scloudZoom.cpp).
    int UpdateScrollRange();
    void SetTimeWindow(int minutes);
    void ApplyTimeWindow();
    void ResetViewForMode(bool toWaveform);
    void CreateFeaturePictures();
    // Scroll information of the shown page: maximum capped at 32816, page 50.
    void SetScrollInfoFor(CScrollBar* control, int position);
    int ScrollMaximum() const;

    // Timers and playback (scloudTimers.cpp), time text (scloudTime.cpp).
    static CString FormatTimeText(double seconds);
    void StartPlayback();
    void StopPlayback();
    void StepPlayback();

    // Marks (scloudMarks.cpp), the mark bar and mark stepping (scloudMarkBar.cpp).
    // 1 placed, 0 nothing to place, -1 refused for spacing.
    int PlaceMark(CPoint point);
    int PlaceWaveMark(CPoint point);
    int WaveSampleAtX(int x) const;
    markitem& InsertAnnotation(int s, const CString& kind, UINT control, int channel);
    bool MarkRecordFull(int s);
    void DefineMarkValue();
    int CountMarksOfKind(CString kind);
    int ChannelAtRow(int y);
    int SampleAtX(int x) const;
    int MarkRecordLimit() const;
    afx_msg void OnInsertMark();
    // Leaving the window, save-as and catheter positioning (scloudFileCommands.cpp).
    afx_msg void OnSaveAs();
    afx_msg void OnExit();
    afx_msg void OnCatheterPositioning();
    // A saver of the shown study, with the window's diagram state and landmark view range.
    CStudyFileSaver StudySaver();
    // Before the window closes: with unsaved work, asks whether to save it first ("保存数据").
    // False when the window stays (cancelled, or the save failed).
    bool ConfirmClose();
    void DrawMarks();
    void StepMark(int direction);
    void StepMarkForward();
    void StepMarkBackward();
    int FindMarkIndex(int start, int count, bool forward) const;
    void CreateLabelBitmaps(CDC* dc, int current, int offset);
    int UpdateCurrentPicture(bool clicked);
    int FirstShownSample() const;

    // Picture output and the 3-D anorectal view (scloudCommands.cpp).
    void RedrawForPicture();
    void Open3DAnorectalView();
    afx_msg void OnLocalPlayback();

    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnZoom100();
    afx_msg void OnShowHideDiagram();
    afx_msg void OnAutoAnalysis();
    afx_msg void OnManualAnalysis();
    afx_msg void OnDiagnosisResult();
    afx_msg void OnRestoreZero();
    afx_msg void OnOverallPressureCompensation();
    afx_msg void OnGastricPressureCompensation();
    afx_msg void OnAntiInterference();
    afx_msg void OnBodySignalProcessing();
    afx_msg void OnGastricTemperatureCompensation();
    afx_msg void OnMaskPharyngealBand();
    // Settings commands (scloudSettings.cpp).
    afx_msg void OnAnalysisParameters();
    afx_msg void OnDiagnosisSettings();
    afx_msg void OnAnalysisPart();
    afx_msg void OnAnalysisOptions();
    afx_msg void OnSystemSettings();
    afx_msg void OnViewCatheter();
    afx_msg void OnHrmSettings();
    void AdaptSettingsMenu();
    afx_msg void OnCatheterDepth();
    afx_msg void OnChannelDisplaySettings();
    void OpenChannelPositionDialog(int channel);
    // Waveform page (scloudWavePage.cpp).
    void CreatePensAndRegions();
    void ComputeWaveYScale(int bottomY, int topY, int n);
    void DrawWaveform();
    void DrawWaveMarkLabels(CDC* dc, const CWaveImage& image);
    int WaveMarkX(int sample) const;
    CWaveImage m_waveImage;
    std::vector<positioncolor> m_wavePositions;
    CString m_waveLabelText;
    void CollectWaveLabelStarts();
    static constexpr int kMaxWaveLabels = 256;
    int m_waveLabelX[kMaxWaveLabels] = {}, m_waveLabelRow[kMaxWaveLabels] = {}, m_waveLabels = 0;
    int ChannelAtY(int y) const;
    void TurnPage(int forward);
    void ShowWaveControls(bool wave);
    afx_msg void OnWaveYZoomIn();
    afx_msg void OnWaveYZoomOut();
    afx_msg void OnNextPage();
    afx_msg void OnPreviousPage();
    afx_msg void OnWaveform();
    afx_msg void OnCloud();
    afx_msg void OnLockRuler();
    afx_msg void OnShowLeadPositions();
    // The amplitude dialog for entry m_waveRangeIndex of m_waveRanges (set by a click on the page).
    void OpenWaveAmplitudeDialog();
    int m_waveRangeIndex = 0;
    int m_waveLeft = 0, m_waveAxisHeight = 0, m_waveBottom = 0;
    int m_showLeadPositions = 1, m_rulerLocked = 0;
    std::vector<CPen> m_wavePens;
    std::vector<COLORREF> m_waveColors;
    std::vector<float> m_leadRowHeights, m_leadRowBottoms;
    // Analysis points of mark i's oesophageal result record over the traces.
    void DrawWaveAnalysisPoints(CDC* dc, const CWaveImage& image, int i);
    // Waveform page clicks (scloudWaveClicks.cpp): the label column, the amplitude scales, the ruler.
    void MakeWaveRegions();
    void PressWavePage(CPoint point);
    bool PressWaveLabelColumn(CPoint point);
    bool PressWaveAmplitudeScale(CPoint point);
    void PressWaveRuler(CPoint point);
    // Top and height of band i counted from the top of the page (control coordinates).
    float WaveBandTop(int i) const;
    float WaveBandHeight(int i) const;
    // Pointer, ruler and channel values over the plot (scloudWaveCursor.cpp).
    void MoveOnWavePage(CPoint point);
    void DrawWaveMarks(CDC* dc, const std::vector<float>& rowTable);
    void DrawMarkerBitmap(CDC* dc, int kind, int x, int y);
    int WaveValueAt(int channel, double f) const;
    CRect m_wavePageRect;
    static constexpr int kWaveScrollHeight = 20;
    CRgn m_rgnWaveRuler, m_rgnWaveTop;
    int m_positionChannel = -1;
    int m_waveRulerX = 200, m_waveRulerY = 0;
    bool m_waveRulerDrag = false;
    CPoint m_wavePointer, m_wavePointerDrawn;
    CRect m_waveDurationRect;  // where the page duration lies, which the pointer times keep clear of
    bool m_wavePointerInPlot = false;
    int m_rulerOffsetSamples = 0, m_rulerOffsetPixels = 0;
    int m_wavePlotLeft = 0, m_wavePlotTop = 0, m_wavePlotBottom = 0;
    int m_waveWeightedRows = 1;
    // Outputs of the file menu (scloudExport.cpp).
    afx_msg void OnExportJpg();
    afx_msg void OnExportAsciiText();
    afx_msg void OnSaveAsBinary();
    afx_msg void OnExportScreenData();
    // The window state the analysis and the conditioning read, and the redraw they ask for.
    analysiswindowstate AnalysisState();
    conditioningwindowstate ConditioningState();
    void ApplyOutcome(const analysisoutcome& outcome);
    void Redraw(int redraw);
    // Reports, results, print settings, help and the diagnostic assistant (scloudReports.cpp).
    void PrepareReports();
    void PrepareAnorectalNorms();
    // The anorectal ranges for the report mode in force, taken again when the mode changed.
    void TakeAnorectalNorms();
    afx_msg void OnCreateReport();
    afx_msg void OnViewAnalysisResult();
    afx_msg void OnReportPrintSettings();
    afx_msg void OnHelpDocument();
    afx_msg void OnAssistantAchalasia();
    afx_msg void OnAssistantIneffectiveMotility();
    afx_msg void OnAssistantNutcracker();
    afx_msg void OnAssistantSpasm();
    afx_msg void OnAssistantEgjObstruction();
    afx_msg void OnAssistantNormalValues();

    // Window members shared by the window's parts.
    CDataDeal m_deal;
    CScrollBar m_scrollFull;
    CScrollBar m_scrollDiagram;
    CScloudToolBar m_toolPanel;
    std::unique_ptr<NewCatheter> m_catheterWindow;  // the modeless catheter property window
    CcloudChild m_playPanel;
    CcloudInfo m_infoPanel;
    CMenu m_menuMain;
    CMenu m_menuLandmarks;
    CMenu m_menuMarkEdit;
    CMenu m_menuAnalysisMarks;
    CDC m_dcBand, m_dcCloud, m_dcDiagCloud, m_dcLegend, m_dcDiagram, m_dcWave;
    CBitmap m_bmpBand, m_bmpCloud, m_bmpDiagCloud, m_bmpLegend, m_bmpWave;
    CBrush m_blackBrush;
    CRgn m_legendRegions[7];
    markdrawitem m_markDraw[kLegendMarkerSlots];
    CTrueColorToolBar m_toolBar;
    // Tool-bar states of the page shown (enable and check marks of the two page switches).
    void SetToolBarStates(bool wave);
    afx_msg BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);

    CColorBar* m_pColorBar = nullptr;
    CCloudImage* m_pCloudFull = nullptr;
    CCloudImage* m_pCloudDiag = nullptr;  // made by DiagramImage() on its first use
    std::function<CCloudImage*()> m_makeDiagramImage;
    CCloudImage* DiagramImage();
    CAnatomyDiagram* m_pAnatomy = nullptr;
    AnatomyLink* m_anatomyLink = nullptr;  // landmark shapes and drag state lent to m_pAnatomy
    // Anatomy diagram (scloudAnatomy.cpp).
    void CreateAnatomy();
    void DestroyAnatomy();
    bool GrabLandmark(CPoint point);
    bool DragLandmark(CPoint point);
    void ReleaseLandmarks();
    std::vector<COLORREF> m_palette;
    std::vector<int> m_legendRows;
    std::vector<int> m_channelShown;
    std::vector<int> m_waveRangeFlags;
    std::vector<int> m_waveRanges;
    std::vector<COLORREF> m_diagValues;
    // The band table of the legend's level contours and the three picture rows of the cursor
    // curves, lent to both engines through m_links; the anatomy diagram writes the rows (the
    // blue, green and red rows about the PIP, counted up from the picture's bottom).
    int m_levelBands[600] = {};
    int m_cursorRow1 = 0, m_cursorRow2 = 0, m_cursorRow3 = 0;
    cloudrefs* m_links = nullptr;

    int m_channelCount = 0;
    int m_sampleCount = 0;
    int m_windowLength = 0;
    int m_prevWindowLength = 0;
    int m_savedWindowLength = 0;
    bool m_zoomFloorHit = false;
    int m_scrollPos = 0;
    int m_plotWidth = 0;
    int m_leftMargin = 0;
    bool m_cloudPage = true;
    bool m_wavePage = false;
    bool m_diagramShown = false;
    bool m_displayReady = false;
    int m_waveWindowLength = 0, m_wavePrevWindowLength = 0, m_wavePlotWidth = 0, m_waveScrollPos = 0;
    int m_pressureMax = 150, m_pressureMin = -5;
    int m_impedanceMax = 1000, m_impedanceMin = 100;
    int m_legendLength = 0;
    int m_legendTop = 0, m_legendBottom = 0;
    int m_legendMarkerCount = 0;
    int m_plotTop = 0, m_plotBottom = 0, m_plotTop2 = 0, m_plotBottom2 = 0, m_axisHeight = 0;
    int m_imageRows = 0;
    int m_imageWidth = 0, m_imageStride = 0;
    int m_navLineX = 300;
    int m_localPlayX = 10000;
    bool m_localPlayArmed = false, m_localPlayRunning = false;
    int m_localRangeDragging = 0;
    CPoint m_localRangeStart, m_localRangeEnd;
    int m_localRangeX = 0;
    int m_crosshairOn = 0;
    bool m_showLandmarks[9] = {};
    bool m_showAllLandmarks = false;
    int m_waveYZoom = 1;
    int m_waveSelChannel = -1;
    float m_waveChannelHeight = 0;
    int m_overRangeDone[36] = {};
    CDrawDlg* m_pStudyView = nullptr;
    int m_screenWidth = 0, m_screenHeight = 0;
    CRect m_clientRect;
    int m_bandHeight = 100;
    int m_toolBarHeight = 0;
    CRect m_cloudRect, m_diagCloudRect, m_diagramRect, m_legendClientRect, m_waveClientRect, m_scrollRect, m_panelRect;
    int m_diagCloudWidth = 0, m_diagCloudHeight = 0;
    int m_pictureCount = -1;
    std::vector<std::unique_ptr<CBitmap>> m_featurePictures;
    std::vector<std::unique_ptr<CBitmap>> m_pictureThumbnails;  // the strip's copies, made with the pictures
    static constexpr int kThumbWidth = 72, kThumbHeight = 62;
    CBitmap* Thumbnail(int k, CDC* dc);
    // Stands in for the picture builder (tests make it fail); empty: the report builders' own.
    std::function<std::vector<std::unique_ptr<CBitmap>>(CDC*)> m_makeFeaturePictures;
    // Stands in for the automatic analysis (tests make it fail); empty: the analysis's own.
    std::function<analysisoutcome(const analysiswindowstate&)> m_runAutoAnalysis;
    int m_pictureFirst = 0, m_pictureCurrent = 0;
    int m_activeMark = -1;
    int m_activeMarkClass = 100;
    float m_navValues[160] = {};
    CPoint m_mousePoint;
    bool m_mouseInPlot = false;
    bool m_cursorCurvesMode = false;
    int m_markBarAction = 1000;
    // Legend geometry (widths of its columns, arrow size) and its outlines.
    int m_legendX1 = 0, m_legendX2 = 0, m_legendX3 = 0, m_legendX4 = 0;
    POINT m_arrowBottomDown[3] = {}, m_arrowBottomUp[3] = {}, m_arrowTopDown[3] = {}, m_arrowTopUp[3] = {};
    POINT m_colourBand[4] = {}, m_labelStrip[4] = {};
    POINT m_impedanceHandle[5] = {};
    POINT m_legendMarkerShape[5] = {};

    // Left-button dispatch (scloudLeftButton.cpp) and its parts.
    void BeginZoomDrag(CPoint point);
    void EndZoomDrag();
    int SampleAtZoomX(CPoint point) const;
    BOOL GrabFramePart(CPoint point);
    int HitMarkLabels(CPoint point);
    // Mark labels and frames (scloudFrames.cpp).
    bool HandleMarkClick(int x, int y, int* index, CString event);
    bool CanActivateMark(int k);
    bool IsMarkEditable() const;
    bool IsAnalysableMarkKind(CString kind) const;
    void ScrollToMark(int mode, int index);
    int SampleToX(double sample) const;
    // Frame drags (scloudFrameDrag.cpp) and the release (scloudRelease.cpp).
    bool HitTestAnalysisLine(int x, int y, int A, int B, int i, bool hover);
    bool OnBandRows(int y, int top, int bottom) const;
    // The row of the topography beside the diagram (control 1029, at the top of the client
    // area below the tool bars) under the client row y; its picture starts m_plotTop below.
    int CloudRow(int y) const { return y - m_clientRect.top; }
    bool NearFrontEnd(int y, CPoint end, int reach) const;
    void ApplyAnalysisLineDrag(int i);
    void ReleaseFrameDrag();
    void ReleaseOnTopography();
    void AssignChannelRegions(int i);
    // The study's channels from its landmarks, at whole centimetres; mark i's from its region lines.
    void LabelStudyChannels();
    void LabelMarkChannels(int i);
    // Before an analysis: the study's channels and each mark's, where they name no sphincter.
    void LabelUnlabelledChannels();
    // Labels channel i with e(i) = depths[n-1-i] against the edges; into texts (one per channel,
    // textCount of them).
    void LabelChannels(const float* depths, float ues1, float ues2, float les1, float les2, float tz, CString* texts,
                       int textCount, bool maskPharynx);
    // Pointer handler (scloudPointer.cpp).
    void UpdateZoomCursor();
    void HoverFrame(int x, int y);
    void ClearOverlays();
    void MoveInPlot(UINT flags, CPoint point);
    void DrawTrackingLine(CDC* dc, CPoint point, const std::function<void()>& restore);
    void DrawCrosshair(CDC* dc, CPoint point, const std::function<void()>& restore);
    void PanBy(int dx);
    int m_dragAnchorX = 0, m_dragAnchorY = 0;
    int m_tzChannel = 0;
    int m_selectedLabelIndex = 0;
    int m_selectedMarkSample = 0;
    void PressLegend(CPoint point);
    void RedrawColorBar();
    void RedrawColorBarAndCloud();
    BOOL RemoveLegendMarkerAt(int x, int y);
    void CommitLegendMarker(CPoint p);
    BOOL PreTranslateMessage(MSG* msg) override;

    // Measuring overlays (scloudMeasure.cpp).
    void DrawMeasureOverlays(CDC* dc);
    void DrawSmartMouseBox(CDC* dc, CPoint start, CPoint end);
    void DrawWaterfall(CDC* dc, CPoint start, CPoint end);
    void DrawPlaybackCursor(CDC* dc, CPoint start, CPoint end);
    float PictureValue(int r, int c) const;
    float DepthAtRow(int r) const;
    unsigned SecondsAtColumn(int c) const;

    // Context menus and measuring tools (scloudContextMenus.cpp).
    void TrackMenu(CMenu& menu, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnLandmarkCommand(UINT id);
    afx_msg void OnShowAnalysisMarks();
    afx_msg void OnRestPressureMode();
    afx_msg void OnDeleteMark();
    afx_msg void OnDeleteAllMarks();
    bool HitWaveMarkLabel(CPoint point);
    afx_msg void OnSmartMouse();
    afx_msg void OnWaterfallAnalysis();
    afx_msg void OnCrosshairCursor();
    void SwitchTool(UINT id);
    void UpdateToolMenuChecks();

    bool m_pendingMarkValue = false;
    bool m_panning = false;
    CPoint m_panPoint;
    bool m_dragFrameStart = false, m_dragFrameEnd = false;
    bool m_landmarkDragging = false;
    bool m_dragImpedance = false;
    CPoint m_impedanceAnchor, m_legendMarkerAnchor;
    bool m_markBarClick = false;
    CPoint m_markBarPoint;
    int m_markBarRedraw = 0;
    CPoint m_smartStart, m_smartEnd, m_waterfallStart, m_waterfallEnd;
    bool m_smartDragging = false, m_waterfallDragging = false;
    CRgn m_rgnLegendMarker;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void InitState();
    bool StudyFitsWindow();
    BOOL CreateToolBar();
    void LayOutControls();
    void ComputeRowTables();
    void BuildLegendGeometry();
    void CreateArrays();
    void LoadSettings();
    void SetCaption();
    void ResetMarkRecordsAtStart();
    void ResetStudyResults();
    void ReleaseStudy();
    CWnd* Control(UINT id) const { return GetDlgItem((int)id); }
    void MakeMemoryDC(CDC& dc, CBitmap& bitmap, int width, int height);
};
