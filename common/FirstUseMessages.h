#pragma once
// The first-use messages of the system-configuration files, each followed by where that
// setting is made, so that a user can make the message go away.

// SysSetup0001.0, the link and valve settings.
inline constexpr char kSystemSetupFirstUse[] =
    "初次未使用设置项进行配置，请设置系统配置！\r\n系统配置在主窗口菜单“系统(S)”的“设置(S)”中设置。";
// QorHISSetup.0, the hospital-information mode, set in the acquisition program.
inline constexpr char kHisSetupFirstUse[] =
    "初次未使用设置项进行配置，请设置系统配置！\r\n医院信息系统模式在采集程序主窗口菜单“系统(S)”的“设置(S)”中设置。";
// PreSetup0001.0, the constant pressure of the water system.
inline constexpr char kPressureSetupFirstUse[] =
    "初次未使用设置项进行配置，请设置系统配置！\r\n恒压值在采集程序检查窗口菜单“水系统(W)”的“恒压设置(H)”中设置。";
