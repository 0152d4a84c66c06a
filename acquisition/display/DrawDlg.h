#pragma once
// The acquisition window: one examination's live display (scrolling waveforms or topography
// beside an anatomy diagram), its bars and panels, marks and saving. The device, recording
// and study-file side is the engine it derives from; the two worker threads pace and draw.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "acquisition/device/Calibration.h"
#include "acquisition/device/DrawToolBar.h"
#include "acquisition/device/RecordingFiles.h"
#include "acquisition/device/RecordingSettings.h"
#include "acquisition/device/WaterSystem.h"
#include "acquisition/display/DrawRight.h"
#include "acquisition/display/WavePoints.h"
#include "acquisition/shell/About.h"
#include "acquisition/shell/TrueColorToolBar.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/SharedPicture.h"

struct CBackBuffer;
class CCloudPane;
class CColorBar;
class CAnatomyDiagram;
class CScrollCloudImage;
class CScrollWavePane;
class CWavePane;

class CDrawDlg : public CDialog, public CRecordingFiles {
public:
    static constexpr int kMinSavedSamples = 2400;
    static constexpr int kStyleCount = 160;
    static constexpr int kMinZoomSpan = 400;

    explicit CDrawDlg(CWnd* parent = nullptr);
    ~CDrawDlg() override;

    // Lifecycle (DrawDlg.cpp).
    BOOL PreTranslateMessage(MSG* msg) override;
    void ClearStudyData();
    // The release steps of the window's end; they may run twice.
    void ReleaseResources();
    // SampleParaSet.0 into the recording options; the pause state goes when pausing is off.
    void LoadRecordingSettings();
    CString WindowCaption() const;

    // Layout (DrawDlgLayout.cpp).
    void CreateBars();
    void CreateChannelResources(bool keepPanes);
    void LayoutPanes();
    bool BuildViews();
    bool BuildColorBar();
    void ShowMarkPanel(CRect sidePane);
    void ResetLandmarkState();
    void RequestMark(const CString& name);
    // Operator guidance: the text of a step, shown by the control panel.
    void ShowOperatorGuidance(int step);
    int GuidanceStep() const { return m_guidanceStep; }
    void SetGuidanceStep(int step) { m_guidanceStep = step; }
    void EnableMarkPanelButtons(bool enable);
    CString m_guidanceText;

    // Live drawing (DrawDlgLive.cpp): the render thread's jobs and the views' composition.
    void DrawWaveView();
    void DrawCloudView();
    void RenderLiveFrame();
    // Overlays of the topography pane (DrawDlgOverlays.cpp), each drawn into dc for the
    // sample n at the right edge, span samples across and the width in pixels.
    void DrawTimeAxis(CDC* dc, int n, int span, int width);
    // The clock text of a recording time; the time of day with the absolute-time option.
    CString FormatClockText(int seconds) const;
    void DrawTopographyMarks(CDC* dc, int n, int span, int unused);
    void DrawCatheterLabel(CDC* dc, const CString& name, int x, float depth);
    void DrawCatheterScale(CDC* dc, int width);
    void DrawMarkCountdownBar(CDC* dc, int n, int span, int width);
    void DrawCalibrationCountdown(CDC* dc, int n, int span, int width);
    void DrawAutoPrepStatus(CDC* dc, int n, int span, int width);
    // The texts the last two draw; empty when there is none.
    CString CalibrationCountdownText() const;
    CString AutoPrepStatusText() const;
    void PrepareViews();
    // The pane buffer of the current layout and its width; null in the layout without a pane.
    CBackBuffer* LayoutBuffer(int* width = nullptr, CRect* rect = nullptr);

    // Event marks (DrawDlgMarks.cpp).
    int SampleAtX(int x, int y) const;
    // Where the waveform panes put the samples and their mark labels, in window coordinates.
    void WaveMarkArea(int* left, int* width) const;
    void InsertEvent(const CString& name, int sample);
    int LastEventOrdinal(const CString& name);
    void PlaceMark(int x, int y);
    void ComputePostureOffsets();
    void OnDeleteMark();
    void OnDeleteAllMarks();

    // Pointer handling (DrawDlgPointer.cpp): the mark-label hit tests that open the delete
    // menu, the landmark menu beside the diagram, the colour-range arrows, the value dialog of
    // a mark just placed and the region words the landmark edges give the channels.
    void HitTestLiveCloudMark(CPoint point);
    void HitTestLiveWaveMark(CPoint point);
    void HitTestFrozenCloudMark(CPoint point);
    void HitTestFrozenWaveMark(CPoint point);
    void ShowLandmarkMenu(CPoint point);
    // Steps the colour range when point lies on one of the legend's arrows; whether one was hit.
    bool StepColorRange(CPoint point);
    // Switches the display of the sensor whose marker on the diagram lies at p (diagram
    // coordinates); one sensor per click.
    void SwitchSensorAt(CPoint p);
    // The impedance marker beside the legend: a press on it starts its drag, a move takes it
    // up or down within the band.
    void StartImpedanceMarkerDrag(CPoint point);
    void MoveImpedanceMarker(CPoint point);
    void RedrawColorBarWithImpedance(CDC* unused, int maximum, int minimum, POINT* marker);
    void RunValueDialog();
    void UpdateRegionWords();
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnToggleAllLines();
    afx_msg void OnToggleUesLine();
    afx_msg void OnToggleUesUpperLine();
    afx_msg void OnToggleUesLowerLine();
    afx_msg void OnToggleTzLine();
    afx_msg void OnTogglePipLine();
    afx_msg void OnToggleLesLine();
    afx_msg void OnToggleLesUpperLine();
    afx_msg void OnToggleLesLowerLine();
    afx_msg void OnToggleGasLine();
    afx_msg void OnToggleAllAnorectalLines();
    afx_msg void OnToggleRectumLine();
    afx_msg void OnToggleProximalLine();
    afx_msg void OnTogglePeakLine();
    afx_msg void OnToggleDistalLine();
    afx_msg void OnToggleOutsideLine();

    // View navigation (DrawDlgView.cpp).
    void OnCatheterDepth();
    void ApplyCatheterDepth(float depth, bool positionsOnly);
    void ShowCatheterDepth(float depth);
    // The insertion depth and the sensor depths below it for a catheter depth; their count.
    int SensorDepths(float depth, float* depths) const;
    void DrawFrozenCloud();
    // The frozen view drawn again; atEnd shows its end (pause), else its start (zoom).
    void RedrawFrozenView(bool atEnd);
    int FrozenScrollRange() const;
    void SetFrozenScrollBar(int position);
    CCloudPane* LayoutCloudPane();
    afx_msg void OnPause();
    void ResumeLiveView();
    void ShowFrozenScrollBar(bool show);
    bool m_frozenBarShown = false;
    afx_msg void OnZoom100();
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);

    // The 3-D view of ring catheters (DrawDlg3DView.cpp): the layout at start, opening the
    // outside view (whether it opened), one frame per tick of timer 3.
    void Load3DMatrixLayout();
    bool Open3DView();
    void Feed3DView();
    void Send3DData(std::vector<std::vector<float>>& table, int*** grid);
    int m_3dViewResult = 0;
    void* m_3dLibrary = nullptr;
    // Device, water-system and Bluetooth commands of the menu (DrawDlgDeviceCommands.cpp).
    // After the devices are open: the Bluetooth items greyed off that link, the poll started
    // on it, the catheter-information and water-line items set.
    void EnableBluetoothMenu();
    void SetCatheterInfoMenu(bool enable);
    // The response-rate item is checked while the test runs.
    void ShowResponseRateState();
    afx_msg void OnZeroCommand();
    afx_msg void OnPressureCalibrationCommand();
    afx_msg void OnConstantPressureSetup();
    afx_msg void OnVentTankCommand();
    afx_msg void OnHighPressureFlush();
    afx_msg void OnCheckPressure();
    afx_msg void OnWaterLineExhaust();
    afx_msg void OnResponseRateTest();
    afx_msg void OnAirTightnessTest();
    afx_msg void OnSystemAirTightnessTest();
    afx_msg void OnPerformanceEvaluation();
    afx_msg void OnHardwareDiagnosis();
    afx_msg void OnAboutCommand();
    afx_msg void OnSystemSetup();
    afx_msg void OnCatheterInfoCommand();
    afx_msg void OnBluetoothSettingsModeCommand();
    afx_msg void OnSamplingModeCommand();
    afx_msg void OnSearchMacCommand();
    afx_msg void OnWriteMacCommand();
    afx_msg void OnRestartReceiverCommand();
    afx_msg void OnRestartSenderCommand();
    // Closes the amplifier link; refused while recording.
    afx_msg void OnRestartBluetoothConfigCommand();

    // Display settings (DrawDlgSettingsCommands.cpp).
    afx_msg void OnHrmSetup();
    afx_msg void OnDiagnosisSetup();
    afx_msg void OnChannelDisplaySetup();
    afx_msg void OnMarkOptions();
    afx_msg void OnAnalysisSetup();

    // Saving (DrawDlgSave.cpp).
    void SaveRecording();
    void ReportSaved();
    static bool FolderExists(const CString& path);
    static void MakeFolder(const CString& path);
    void CreateDataFolders();
    // The file name of the current study with the operation number.
    CString StudyFileName(const CString& operationNumber) const;

    // Renderers and drawing resources.
    CScrollWavePane* m_pScrollWavePane = nullptr;
    CScrollCloudImage* m_pScrollCloud = nullptr;
    CWavePane* m_pWavePane = nullptr;
    CCloudPane* m_pCloudPanes[3] = {};
    CColorBar* m_pColorBar = nullptr;
    CAnatomyDiagram* m_pAnatomyDiagram = nullptr;
    // The diagram drawn again into its back buffer for the study type.
    void DrawDiagram();
    std::unique_ptr<CPen[]> m_channelPens;
    BYTE m_pensCreated = 0;
    channelstyle m_channelStyles[kStyleCount];

    // Child objects.
    CAbout m_about;
    CTrueColorToolBar m_toolBar;
    CStatusBar m_statusBar;
    // The widest need of each pane's texts so far, kept while the bar holds them all, so that
    // panes do not shift with every changing digit.
    std::vector<int> m_statusPaneNeeds;
    int m_statusPaneShare = 0;  // the even share of its row each pane starts with
    int m_statusRows = 1;       // rows of panes in the bar
    CProgressCtrl m_progress;
    CMenu m_mainMenu;
    CMenu m_landmarkMenu;
    CMenu m_deleteMenu;
    CMenu m_eventMarkMenu;
    DrawRight m_markPanel;
    // The engine parts the control panel drives, and the panel itself.
    CRecordingSettings m_recordingSettings;
    CCalibration m_calibration;
    CWaterSystem m_water;
    CDrawToolBar m_controlPanel;
    void InstallControlPanelHooks();
    // The text of a guidance step.
    CString GuidanceText(int step) const;

    // Display data and view state.
    int m_channelCount = 22;
    int m_readStep = 1;
    int m_sampleRate = 20;
    int m_frozenEndSample = 0;
    BYTE m_wavePaneShown = 1;
    BYTE m_diagramShown = 0;
    BYTE m_viewsBuilt = 0;
    BYTE m_channelResourcesCreated = 0;
    int m_cloudRepainted = 1;
    BYTE m_markPanelCreated = 0;
    BYTE m_landmarkLineShown[10] = {};
    CString m_lastEventName;
    BYTE m_markJustPlaced = 0;
    int m_hitMarkSample = 0;
    int m_hitMarkRow = 0;
    int m_usbOk = 0;
    BYTE m_paused = 0;

    // Layout.
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    int m_sideWidth = 60;
    CRect m_viewRect;
    int m_paneLeft = 0;
    int m_paneWidth = 0;
    int m_plotLeft = 0;
    int m_plotRight = 0;
    int m_plotWidth = 0;
    int m_plotArea[4] = {};
    int m_headerHeight = 0;
    BYTE m_zoomedIn = 0;
    int m_savedSpan = 0;
    int m_diagramPaneWidth = 0;
    CRect m_paneRects[6];
    int m_spanTop = 0;
    int m_spanBottom = 0;
    int m_actualSpanTop = 0;
    int m_actualSpanBottom = 0;
    int m_bandBottom = 0;
    int m_imageWidth = 0;
    int m_imageRows = 0;
    int m_imageStride = 0;
    int m_colorRangeMin = -5;
    int m_colorRangeMax = 150;
    int m_legendHeight = 0;
    int m_legendTop = 0;
    int m_legendBottom = 0;
    BYTE m_legendChanged = 1;
    std::vector<int> m_composeColumns;  // live-frame column of each pane column
    CSharedPicture m_paneSpare;         // the live pane is drawn whole into this, then shared with its control
    CSharedPicture m_diagramShared;     // the same for the live diagram
    CSharedPicture m_waveShared;        // and for the live waveforms
    CRect m_diagramChanged;             // what of the live diagram was painted again
    bool m_diagramKnown = false;        // only that box, over the diagram shown before
    // The composed pane takes the topography rows from the strip, not from the scrolled frame,
    // and the diagram is shared with its control, not copied (tests compare the two ways).
    bool m_composeFromStrip = true;
    bool m_paneDrawnWhole = false;      // every pixel of the live pane was drawn this tick
    // A live pane picture drawn whole: its surface key when shown, its buffer and size, the
    // colour of its columns left of the first sample and how many they are, and where its
    // overlays drew (over those columns, too).
    struct PaneDrawn {
        unsigned long long key = 0;
        const CBackBuffer* pane = nullptr;
        int width = 0, height = 0, filled = 0;
        COLORREF colour = 0;
        std::vector<CRect> touched;
        bool Like(const PaneDrawn& p) const
        {
            return pane && pane == p.pane && width == p.width && height == p.height && colour == p.colour;
        }
    };
    PaneDrawn m_paneDrawn[2];           // the last two, newest first
    std::vector<CRect> m_paneChanged;   // where the overlays of the last two panes drew left of their samples
    // The live pane's columns left of its first sample get their colour, where they lack it.
    void FillLeftOfFirstSample(CBackBuffer* pane, const PaneDrawn& drawn);
    // Shows the pane drawn whole, painting again only where it differs from the one before.
    void ShowPaneChanged(CBackBuffer* pane, PaneDrawn& drawn);
    int m_legendWidths[4] = {};  // label x, offset to the band, band width, gap to the arrows
    POINT m_rangeArrows[4][3] = {};
    POINT m_impedanceMarker[5] = {};

    // Landmark lines and dragging.
    BYTE m_dragActive = 0;
    BYTE m_lineDragging[9] = {};
    BYTE m_impedanceMarkerDragging = 0;
    BYTE m_pipDragging = 0;
    int m_lineDragDelta[9] = {};
    // The thirteen landmark outlines in diagram coordinates (the anatomy diagram lays them out).
    CPoint m_landmarkHandles[13][4] = {};
    int m_impedanceMarkerDelta = 0;
    int m_pipWindowLow = 0;
    int m_pipWindowHigh = 0;
    int m_dragLastY = 0;
    int m_markerDragLastY = 0;
    BYTE m_markCursorShown = 0;
    // The point in the diagram's own coordinates.
    CPoint DiagramPoint(CPoint point) const;

    // Saving: a written file whose Study row is still missing, registered by the next save.
    CString m_unregisteredFile;
    CString m_unregisteredNumber;

    // Drawing into the back buffers and reading the display buffers: the render thread, the
    // playback thread's appends and the window's own redraws take it.
    std::recursive_mutex& DisplayLock() { return m_displayLock; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    void ShowStatusPanes();
    // A pane's text, and the panes' widths fitted to their texts when it changed.
    void SetStatusText(int pane, const CString& text);
    void FitStatusPanes();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);

    // Commands.
    afx_msg void OnWaveform();
    afx_msg void OnCloud();
    void ShowViewControls();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnShowHideSchematic();
    afx_msg void OnShowHideColorBar();
    afx_msg void OnSaveRecording();
    afx_msg void OnStartRecording();
    afx_msg void OnStopRecording();
    afx_msg void OnStopSamplingCommand();
    afx_msg void OnToggleImpedance();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnFileClose();
    afx_msg void OnHelpDocument();

    DECLARE_MESSAGE_MAP()

private:
    // The label hit test of one view: left edge and width, the sample at the right edge and
    // whether the view is frozen.
    void HitTestMark(CPoint point, int left, int width, int end, bool frozen);
    void ToggleLine(int line) { m_landmarkLineShown[line] = !m_landmarkLineShown[line]; }
    void InstallHooks();
    void InitGuidanceTexts();
    void BlitToControl(UINT id, CBackBuffer& buffer, int x, int y, int width, int height);
    void DrawStatusText(CDC* dc, const CString& text, int width);
    CFont m_scaleFont;   // the catheter scale, written upwards
    CFont m_statusFont;  // the status texts over the topography
    bool InsertStudyRow(const CString& fileName, const CString& operationNumber);
    bool ReadNextOperationNumber(long* number);

    // Slots of each mark name in insertion order, kept up to g_eventCount.
    void IndexEvents();
    // The newest used slot below `below` whose name is name (or starts with it); -1 for none.
    int NewestEvent(const char* name, bool prefix, int below);
    void RedrawFrozenPanes();
    std::unordered_map<std::string, std::vector<int>> m_eventsByName;
    int m_indexedEvents = 0;

    CString m_guidanceWater[14];
    CString m_guidanceSolid[13];
    int m_guidanceStep = 1000;
    BYTE m_released = 0;
};
