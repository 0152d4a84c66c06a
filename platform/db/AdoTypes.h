/*
 * Gives the database layer the result codes, variant tags and option values of Windows automation,
 * so that code written for ADO compiles unchanged. The numbers are part of that interface: callers
 * may compare, store or combine them, so they must stay as they are.
 */
#pragma once
// Result codes, variant types and the enumerations of the database objects.
#include <cstdint>

#include "platform/base/Types.h"

// Exactly 32 bits and signed, so that a code with the top bit set, such as 0x80004005, is
// negative.
typedef int32_t HRESULT;
typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
typedef double DATE;

// True is -1, with all bits set, so test a flag against VARIANT_FALSE and not against 1.
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

// Each on its own: the drawing layer defines some of them too.
#ifndef S_OK
#define S_OK ((HRESULT)0)
#endif
#ifndef S_FALSE
// A success code despite its name: SUCCEEDED accepts it because it is not negative.
#define S_FALSE ((HRESULT)1)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005u)
#endif
#ifndef E_POINTER
#define E_POINTER ((HRESULT)0x80004003u)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057u)
#endif
#ifndef E_OUTOFMEMORY
#define E_OUTOFMEMORY ((HRESULT)0x8007000Eu)
#endif
#ifndef SUCCEEDED
// The cast matters: an unsigned 0x80004005 would otherwise compare as zero or more and pass for
// success.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154u)
// Carried in a VT_ERROR variant, this code marks an optional argument that was left out.
#define DISP_E_PARAMNOTFOUND ((HRESULT)0x80020004u)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005u)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000Au)
// Errors of the database provider.
#define DB_E_ERRORSINCOMMAND ((HRESULT)0x80040E14u)
#define DB_E_NOTABLE ((HRESULT)0x80040E37u)
#define DB_E_INTEGRITYVIOLATION ((HRESULT)0x80040E2Fu)
#define DB_E_PARAMMISSING ((HRESULT)0x80040E10u)
// Errors of the database objects.
#define ADO_E_ITEMNOTFOUND ((HRESULT)0x800A0CC1u)
#define ADO_E_NOCURRENTRECORD ((HRESULT)0x800A0BCDu)
#define ADO_E_OBJECTCLOSED ((HRESULT)0x800A0E78u)
#define ADO_E_OBJECTOPEN ((HRESULT)0x800A0E79u)
#define ADO_E_NOTUPDATABLE ((HRESULT)0x800A0CB3u)
#define ADO_E_NOTSUPPORTED ((HRESULT)0x800A0CB3u)

// VT_ARRAY is a flag joined to an element type: an array of bytes is VT_ARRAY | VT_UI1, 0x2011.
enum VARENUM : VARTYPE {
    VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6,
    VT_DATE = 7, VT_BSTR = 8, VT_ERROR = 10, VT_BOOL = 11, VT_I1 = 16, VT_UI1 = 17,
    VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21, VT_INT = 22, VT_UINT = 23,
    VT_ARRAY = 0x2000
};

enum CursorTypeEnum {
    adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3
};

enum LockTypeEnum {
    adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};

enum CommandTypeEnum {
    adCmdUnspecified = -1, adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4, adCmdUnknown = 8,
    adCmdFile = 256, adCmdTableDirect = 512
};

// adExecuteNoRecords is a separate bit, so it can be joined to a command type: adCmdText |
// adExecuteNoRecords is 0x81.
enum ExecuteOptionEnum { adOptionUnspecified = -1, adAsyncExecute = 0x10, adExecuteNoRecords = 0x80 };
enum ConnectOptionEnum { adConnectUnspecified = -1, adAsyncConnect = 16 };
enum ConnectModeEnum { adModeUnknown = 0, adModeRead = 1, adModeWrite = 2, adModeReadWrite = 3 };
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
enum AffectEnum { adAffectCurrent = 1, adAffectGroup = 2, adAffectAll = 3 };
enum ParameterDirectionEnum {
    adParamUnknown = 0, adParamInput = 1, adParamOutput = 2, adParamInputOutput = 3, adParamReturnValue = 4
};

// Up to adUnsignedBigInt a code equals the variant tag of the same kind where VARENUM has one, as
// adInteger and VT_I4 are both 3. Codes from 128 on have no such tag.
enum DataTypeEnum {
    adEmpty = 0, adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6, adDate = 7,
    adBSTR = 8, adError = 10, adBoolean = 11, adVariant = 12, adDecimal = 14, adTinyInt = 16,
    adUnsignedTinyInt = 17, adUnsignedSmallInt = 18, adUnsignedInt = 19, adBigInt = 20,
    adUnsignedBigInt = 21, adBinary = 128, adChar = 129, adWChar = 130, adNumeric = 131,
    adDBDate = 133, adDBTime = 134, adDBTimeStamp = 135, adVarChar = 200, adLongVarChar = 201,
    adVarWChar = 202, adLongVarWChar = 203, adVarBinary = 204, adLongVarBinary = 205
};
