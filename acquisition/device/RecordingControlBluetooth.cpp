// The Bluetooth menu of the acquisition window: the refusal while recording, the search and
// the pairing.
#include "acquisition/device/BlueTooth.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingControl.h"
#include "platform/base/MessageHook.h"

bool CRecordingControl::AllowBluetoothCommand()
{
    if (!m_recording)
        return true;
    platform::ShowMessageBox("当前正在进行采样记录,不允许进行蓝牙设备相关操作!");
    return false;
}

void CRecordingControl::OnSearchBluetoothMac()
{
    if (OnSearchMac())
        m_dataDeal.m_macListReceived = 0;
}

void CRecordingControl::OnWriteBluetoothMac()
{
    BlueTooth dialog;
    // A cancelled run leaves the previous result in g_pairingResult: it is no new choice.
    if (dialog.DoModal() != IDOK) {
        platform::ShowMessageBox("未完成蓝牙配对");
        return;
    }
    if (g_pairingResult == -2) {
        platform::ShowMessageBox("人工录入蓝牙MAC地址长度不正确，请仔细核对蓝牙MAC后，再录入");
        return;
    }
    if (g_pairingResult < 0) {
        platform::ShowMessageBox("未完成蓝牙配对");
        return;
    }
    BYTE mac[5] = {};
    if (g_pairingResult >= 0 && g_pairingResult < 5) {
        for (int i = 0; i < 5; ++i)
            mac[i] = g_macBytes[g_pairingResult][i];
    } else if (g_pairingResult == 101 && g_typedMac.GetLength() == 5) {
        for (int i = 0; i < 5; ++i)
            mac[i] = (BYTE)g_typedMac[i];
    } else {
        return;
    }
    WriteBluetoothMac(mac);
}
