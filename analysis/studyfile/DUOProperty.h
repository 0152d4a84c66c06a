#pragma once
// Per-mark record of duodenal studies (g_duoResults): the layout of the ODDI record.
#include "analysis/studyfile/ODDIProperty.h"

class CDUOProperty : public CODDIProperty {};
