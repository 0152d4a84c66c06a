// Dialog templates, menus, tool bar and strings of the analysis program.
#include "platform/ui/ListViewTypes.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/resource.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_TABSTOP;
constexpr DWORD kShown = kChild | WS_VISIBLE;

void AddDialogs()
{
    ResourceTable::AddDialog(
        {IDD_TEST_DIALOG, "Velcora", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0,
         640, 400, "MS Shell Dlg", 8,
         {{WC_LISTVIEW, "", IDC_PATIENT_LIST, kShown | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
           0, 0, 400, 150},
          {WC_LISTVIEW, "", IDC_STUDY_LIST, kShown | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
           0, 160, 400, 150}}});
    ResourceTable::AddDialog({IDD_DATA, "", WS_CHILD, 0, 0, 392, 16, "MS Shell Dlg", 8,
                              {{WC_STATIC, "当前患者记录数：", 0xFFFF, kShown, 4, 4, 70, 9},
                               {WC_STATIC, "", IDC_PATIENT_COUNT, kShown, 76, 4, 60, 9}}});
    ResourceTable::AddDialog({IDD_DATAPRESS, "", WS_CHILD, 0, 0, 516, 16, "MS Shell Dlg", 8,
                              {{WC_STATIC, "当前患者检查记录数：", 0xFFFF, kShown, 4, 4, 86, 9},
                               {WC_STATIC, "0", IDC_STUDY_COUNT, kShown, 92, 4, 60, 9}}});
}

void AddMenus()
{
    const MenuItemTemplate separator{"", 0, MF_SEPARATOR, {}};
    ResourceTable::AddMenu({IDR_MAIN_MENU,
                            {{"文件管理(&F)", 0, MF_POPUP,
                              {{"打开Zefra数据(&O)", ID_FILE_OPEN_DATA, 0, {}},
                               separator,
                               {"医生信息录入(&D)", ID_FILE_DOCTOR_ENTRY, 0, {}},
                               {"患者信息录入(&P)", ID_FILE_PATIENT_ENTRY, 0, {}},
                               {"导管信息录入(&C)", ID_FILE_CATHETER_ENTRY, 0, {}},
                               separator,
                               {"关  闭(&S)", ID_FILE_CLOSE, 0, {}}}},
                             {"检查(&C)", 0, MF_POPUP,
                              {{"24-食管检查(&E)", ID_EXAM_ESO24, 0, {}},
                               {"36-食管检查(&G)", ID_EXAM_ESO36, 0, {}},
                               {"24-肛直肠检查(&A)", ID_EXAM_ANO24, 0, {}},
                               {"固态肛直肠检查(&S)", ID_EXAM_ANO_SOLID, 0, {}},
                               {"生物反馈训练(&B)", ID_EXAM_BIOFEEDBACK, 0, {}}}},
                             {"工具(&T)", 0, MF_POPUP,
                              {{"查询(&C)", ID_TOOLS_QUERY, 0, {}},
                               {"数据合并(&M)", ID_TOOLS_DATA_MERGE, 0, {}},
                               {"数据备份(&S)", ID_TOOLS_DATA_BACKUP, 0, {}},
                               {"数据恢复(&R)", ID_TOOLS_DATA_RESTORE, 0, {}}}},
                             {"系统(&S)", 0, MF_POPUP,
                              {{"设置(&S)", ID_SYSTEM_SETUP, 0, {}},
                               {"客户注册信息(&C)", ID_SYSTEM_CUSTOMER_INFO, 0, {}}}},
                             {"帮助(&H)", 0, MF_POPUP,
                              {{"关于Zefra", ID_HELP_ABOUT, 0, {}},
                               {"帮助文档", ID_HELP_DOCUMENT, 0, {}},
                               separator,
                               {"关  闭", ID_HELP_CLOSE, 0, {}}}}}});
    ResourceTable::AddMenu({IDR_STUDY_CONTEXT_MENU,
                            {{"", 0, MF_POPUP,
                              {{"导出数据(&E)", ID_STUDY_EXPORT, 0, {}},
                               {"分析数据(&A)", ID_STUDY_ANALYZE, 0, {}},
                               {"移动数据", ID_STUDY_MOVE, 0, {}},
                               {"报告另存为...", ID_STUDY_REPORT_SAVE_AS, 0, {}},
                               {"QorHIS报告", ID_STUDY_HIS_REPORT, 0, {}},
                               {"打印报告", ID_STUDY_PRINT_REPORT, 0, {}},
                               {"导入报告", ID_STUDY_IMPORT_REPORT, 0, {}}}}}});
}

void AddBarsAndStrings()
{
    ResourceTable::AddToolBar({IDR_MAIN_TOOLBAR, 35, 35,
                               {ID_BUTTON_PATIENT, ID_BUTTON_DOCTOR, ID_BUTTON_ESO_EXAM, ID_BUTTON_ANO_EXAM, 0,
                                ID_BUTTON_ABOUT, ID_BUTTON_EXIT}});
    ResourceTable::AddString(ID_INDICATOR_PATIENT, "患者信息：");
    ResourceTable::AddString(ID_INDICATOR_TANK, "储气罐压力检测：");
    ResourceTable::AddString(ID_INDICATOR_DEVICE, "设备连接状态：");
    ResourceTable::AddString(ID_INDICATOR_HINT, "系统提示：");
    ResourceTable::AddString(ID_BUTTON_PATIENT, "患者录入\n患者录入");
    ResourceTable::AddString(ID_BUTTON_DOCTOR, "医生录入\n医生录入");
    ResourceTable::AddString(ID_BUTTON_ESO_EXAM, "食管动力检查\n食管动力检查");
    ResourceTable::AddString(ID_BUTTON_ANO_EXAM, "肛直肠动力检查\n肛直肠动力检查");
    ResourceTable::AddString(ID_BUTTON_ABOUT, "系统信息\n系统信息");
    ResourceTable::AddString(ID_BUTTON_EXIT, "退  出\n退  出");
}

void AddVelcoraResources()
{
    AddDialogs();
    AddMenus();
    AddBarsAndStrings();
}

const ResourceRegistration registration(AddVelcoraResources);

} // namespace
