/*
 * Builds, for each window class, a static table that pairs a message, code and ID range with a
 * small function calling the handler. DECLARE_MESSAGE_MAP goes into the class, and
 * BEGIN_MESSAGE_MAP, the ON_ entries and END_MESSAGE_MAP together write the functions that return
 * the table. The entry's function casts the target to the class, unpacks wParam and lParam and
 * calls the member. Each map also points to its base class's map, which gives a lookup its way
 * upwards.
 */
#pragma once
// Message maps: each window class lists the messages, notifications and command IDs it
// handles; a lookup walks from the class's own map to its base classes' maps.
#include "platform/ui/WinDefs.h"

class CCmdTarget;
class CCmdUI;

#define afx_msg

// A thunk decodes the message's parameters the way the handler expects them.
typedef LRESULT (*AFX_THUNK)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// An entry for a single ID has nID equal to nLastID; window messages leave the code and both IDs
// at 0.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND, WM_NOTIFY or a window message
    UINT nCode;     // notification code, or CN_UPDATE_COMMAND_UI
    UINT nID;       // first control or command ID
    UINT nLastID;   // last ID of a range
    AFX_THUNK pfn;  // nullptr ends the map
};

// The base is kept as a function and not as a map pointer, so a base map is built when first asked
// for, whatever the order of static initialisation.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

inline constexpr UINT CN_COMMAND = 0;
// Lets state updates share WM_COMMAND with real commands; only the code tells the two entries
// apart.
inline constexpr UINT CN_UPDATE_COMMAND_UI = 0xFFFFFFFFu;

// Leaves the class in its protected section, so members declared after it need their own access
// label.
#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;           \
    friend struct AfxMessageMapAccess;

// Opens a function body and an array that END_MESSAGE_MAP closes, so the two must come as a pair
// with nothing but ON_ entries between them. The base class needs a GetThisMessageMap of its own.
// Being inside a member function, the entries' lambdas may call protected and private handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                 \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                          \
        typedef theClass ThisClass [[maybe_unused]];                           \
        typedef baseClass TheBaseClass;                                        \
        static const AFX_MSGMAP_ENTRY entries[] = {

// The entries bring their own trailing commas; the one added here has a null pfn and marks the end
// for a lookup without a count.
#define END_MESSAGE_MAP()                                                      \
            {0, 0, 0, 0, nullptr}};                                            \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                           \
    }

// An unchecked downcast: a map may only be used with a target that really is of the map's class or
// derived from it.
#define AFX_THIS(t) static_cast<ThisClass*>(t)

// Commands and control notifications.
#define ON_COMMAND(id, fn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { AFX_THIS(t)->fn(); return 0; }},
// The handler is told which ID of the range came, from the low word of wParam: 0x00010064 gives
// 100.
#define ON_COMMAND_RANGE(id, idLast, fn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT { AFX_THIS(t)->fn((UINT)LOWORD(w)); return 0; }},
// Here lParam carries a CCmdUI pointer, through which the handler sets the state of the command.
#define ON_UPDATE_COMMAND_UI(id, fn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT { AFX_THIS(t)->fn(reinterpret_cast<CCmdUI*>(l)); return 0; }},
// The handler gets no arguments, so one that serves several controls cannot tell which of them
// called.
#define ON_CONTROL(code, id, fn) \
    {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { AFX_THIS(t)->fn(); return 0; }},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
// The result starts at 0, so a handler that leaves it alone answers 0; a custom-draw handler puts
// its CDRF_ flags there.
#define ON_NOTIFY(code, id, fn) \
    {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT { LRESULT r = 0; AFX_THIS(t)->fn(reinterpret_cast<NMHDR*>(l), &r); return r; }},

// BOOL handler(UINT id, NMHDR*, LRESULT*): TRUE when it took the notification.
#define ON_NOTIFY_EX_RANGE(code, id, idLast, fn) \
    {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT { LRESULT r = 0; NMHDR* h = reinterpret_cast<NMHDR*>(l); AFX_THIS(t)->fn((UINT)h->idFrom, h, &r); return r; }},
// A range with equal ends, so the handler still gets the ID as its first argument.
#define ON_NOTIFY_EX(code, id, fn) ON_NOTIFY_EX_RANGE(code, id, id, fn)

// Window messages.
#define ON_MESSAGE(msg, fn) \
    {(UINT)(msg), 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { return AFX_THIS(t)->fn(w, l); }},
// The ON_WM_ entries fix the handler's name and parameters: the class must have a member OnTimer
// that takes the timer's ID.
#define ON_WM_TIMER() \
    {WM_TIMER, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT { AFX_THIS(t)->OnTimer((UINT_PTR)w); return 0; }},
#define ON_WM_PAINT() \
    {WM_PAINT, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { AFX_THIS(t)->OnPaint(); return 0; }},
#define ON_WM_CLOSE() \
    {WM_CLOSE, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { AFX_THIS(t)->OnClose(); return 0; }},
#define ON_WM_DESTROY() \
    {WM_DESTROY, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { AFX_THIS(t)->OnDestroy(); return 0; }},
#define ON_WM_EXITSIZEMOVE() \
    {WM_EXITSIZEMOVE, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { AFX_THIS(t)->OnExitSizeMove(); return 0; }},
#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { return (LRESULT)AFX_THIS(t)->OnQueryDragIcon(); }},
// Width is the low word and height the high word: 640 by 480 arrives as 0x01E00280.
#define ON_WM_SIZE() \
    {WM_SIZE, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { AFX_THIS(t)->OnSize((UINT)w, LOWORD(l), HIWORD(l)); return 0; }},
// The coordinates are read as signed, so 0xFFFB stays -5, as happens left of or above the client
// area; LOWORD would make it 65531.
#define AFX_MOUSE_ENTRY(msg, fn) \
    {msg, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { AFX_THIS(t)->fn((UINT)w, CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l))); return 0; }},
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
// The cast to short keeps the direction: 0xFF88 is -120, a turn backwards, and not 65416. The
// handler's own result is returned.
#define ON_WM_MOUSEWHEEL() \
    {WM_MOUSEWHEEL, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { return AFX_THIS(t)->OnMouseWheel(LOWORD(w), (short)HIWORD(w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l))); }},
// lParam is a CScrollBar pointer here, not a window handle. The position is a signed 16-bit value,
// so it covers -32768 to 32767.
#define AFX_SCROLL_ENTRY(msg, fn) \
    {msg, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { AFX_THIS(t)->fn(LOWORD(w), (short)HIWORD(w), reinterpret_cast<CScrollBar*>(l)); return 0; }},
#define ON_WM_HSCROLL() AFX_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
#define ON_WM_CHAR() \
    {WM_CHAR, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { AFX_THIS(t)->OnChar((UINT)w, LOWORD(l), HIWORD(l)); return 0; }},
// The low word of lParam is the repeat count and the high word the key flags, as for ON_WM_CHAR.
#define ON_WM_KEYDOWN() \
    {WM_KEYDOWN, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { AFX_THIS(t)->OnKeyDown((UINT)w, LOWORD(l), HIWORD(l)); return 0; }},
// wParam is a window handle that is turned into its CWnd. An lParam of -1 gives the point (-1,
// -1), which Windows uses for a menu asked for by keyboard.
#define ON_WM_CONTEXTMENU() \
    {WM_CONTEXTMENU, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { AFX_THIS(t)->OnContextMenu(CWnd::FromHandle((HWND)w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l))); return 0; }},
// The colour message: OnCtlColor(CDC*, CWnd* control, UINT CTLCOLOR_ kind) returns the brush.
#define ON_WM_CTLCOLOR() \
    {WM_CTLCOLOR, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { const CtlColorArgs* a = reinterpret_cast<const CtlColorArgs*>(l); return (LRESULT)AFX_THIS(t)->OnCtlColor(reinterpret_cast<CDC*>(w), a->control, a->kind); }},

class CDC;
class CWnd;
// What lParam of WM_CTLCOLOR points to; the sender has to keep it alive until the handler returns.
struct CtlColorArgs {
    CWnd* control;
    UINT kind;
};
