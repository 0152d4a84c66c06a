#pragma once
// Everything of the platform base at once.
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/base/Types.h"
