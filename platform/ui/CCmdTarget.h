#pragma once
// The base of everything that receives messages and commands through a message map.
#include "platform/ui/MessageMap.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the handler of a command (code CN_COMMAND or a control's notification code) or
    // its update handler (CN_UPDATE_COMMAND_UI, extra = CCmdUI*). TRUE when one was found.
    virtual BOOL OnCmdMsg(UINT id, UINT code, LPARAM extra);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for the message in this class's maps, most derived first.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
};
