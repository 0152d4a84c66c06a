#pragma once
// The company text of this build, which both programs' About boxes show.
inline constexpr char kCompanyText[] = "公司名称：Dravenscope医疗科技有限公司";
