/*
 * Makes the file family callable by name: a table pairs each script name with its function, and
 * InitFileFunctions hands the whole table to the built-in registry in one call. The functions are
 * declared here only so that the table can refer to them; their bodies live with the code they
 * work on. Declarations and rows follow the same order, which is fixed, so a new function needs a
 * declaration and a row in matching places. Nothing can be looked up through this table until
 * InitFileFunctions has run at start-up.
 */
#include "ds/file_builtins.h"

// Binary files. F_FileBinOpen gives the handle that the others take as args[0]. These handles are
// counted apart from the text ones, so 1 can name a text file and a binary file at the same time.
// The first number of a row has to cover the arguments its body reads: F_FileBinOpen reads args[0]
// and args[1], and its row says 2.
BUILTIN_FUNCTION(F_FileBinOpen);
BUILTIN_FUNCTION(F_FileBinRewrite);
BUILTIN_FUNCTION(F_FileBinClose);
BUILTIN_FUNCTION(F_FileBinPosition);
BUILTIN_FUNCTION(F_FileBinSize);
BUILTIN_FUNCTION(F_FileBinSeek);
BUILTIN_FUNCTION(F_FileBinReadByte);
BUILTIN_FUNCTION(F_FileBinWriteByte);
// Text files by handle. The four open functions give a handle from 1 to 31, or -1 on failure; a -1
// passed on to the others is out of range and reported there.
BUILTIN_FUNCTION(F_FileTextOpenFromString);
BUILTIN_FUNCTION(F_FileTextOpenRead);
BUILTIN_FUNCTION(F_FileTextOpenWrite);
BUILTIN_FUNCTION(F_FileTextOpenAppend);
BUILTIN_FUNCTION(F_FileTextClose);
BUILTIN_FUNCTION(F_FileTextReadString);
BUILTIN_FUNCTION(F_FileTextReadReal);
BUILTIN_FUNCTION(F_FileTextReadln);
BUILTIN_FUNCTION(F_FileTextEof);
BUILTIN_FUNCTION(F_FileTextEoln);
BUILTIN_FUNCTION(F_FileTextWriteString);
BUILTIN_FUNCTION(F_FileTextWriteReal);
BUILTIN_FUNCTION(F_FileTextWriteln);
// The legacy single file. There is no handle to pass, so the rows have one argument fewer than
// their text counterparts: file_write_string takes 1 where file_text_write_string takes 2.
BUILTIN_FUNCTION(F_FileOpenRead);
BUILTIN_FUNCTION(F_FileOpenWrite);
BUILTIN_FUNCTION(F_FileOpenAppend);
BUILTIN_FUNCTION(F_FileClose);
BUILTIN_FUNCTION(F_FileReadString);
BUILTIN_FUNCTION(F_FileReadReal);
BUILTIN_FUNCTION(F_FileReadln);
BUILTIN_FUNCTION(F_FileEof);
BUILTIN_FUNCTION(F_FileWriteString);
BUILTIN_FUNCTION(F_FileWriteReal);
BUILTIN_FUNCTION(F_FileWriteln);
// Results differ within this group: file_delete and file_rename give 1 on success, while file_copy
// gives 0 on success and -1 on failure.
BUILTIN_FUNCTION(F_FileExists);
BUILTIN_FUNCTION(F_FileDelete);
BUILTIN_FUNCTION(F_FileRename);
BUILTIN_FUNCTION(F_FileCopy);
BUILTIN_FUNCTION(F_DirectoryExists);
BUILTIN_FUNCTION(F_DirectoryCreate);
BUILTIN_FUNCTION(F_DirectoryDestroy);
// The three search functions share one search in the run record, so file_find_next takes no
// argument and depends on an earlier file_find_first.
BUILTIN_FUNCTION(F_FileFindFirst);
BUILTIN_FUNCTION(F_FileFindNext);
BUILTIN_FUNCTION(F_FileFindClose);
BUILTIN_FUNCTION(F_FileAttributes);
// These mostly work on the text of the name alone. F_FilenamePath and F_FilenameDir also look for
// the file when the name has no folder part.
BUILTIN_FUNCTION(F_FilenameName);
BUILTIN_FUNCTION(F_FilenamePath);
BUILTIN_FUNCTION(F_FilenameDir);
BUILTIN_FUNCTION(F_FilenameDrive);
BUILTIN_FUNCTION(F_FilenameExt);
BUILTIN_FUNCTION(F_FilenameChangeExt);
BUILTIN_FUNCTION(F_ExecuteProgram);
BUILTIN_FUNCTION(F_ExecuteShell);
// Both word functions read the list supplied through File_Host().arguments, and give 0 or an empty
// text while that entry is not set.
BUILTIN_FUNCTION(F_ParameterCount);
BUILTIN_FUNCTION(F_ParameterString);
BUILTIN_FUNCTION(F_EnvironmentGetVariable);
// One of the two open functions has to come first. The others act on the single open INI file and
// take no handle.
BUILTIN_FUNCTION(F_IniOpenFromString);
BUILTIN_FUNCTION(F_IniOpen);
BUILTIN_FUNCTION(F_IniClose);
BUILTIN_FUNCTION(F_IniReadString);
BUILTIN_FUNCTION(F_IniReadReal);
BUILTIN_FUNCTION(F_IniWriteString);
BUILTIN_FUNCTION(F_IniWriteReal);
BUILTIN_FUNCTION(F_IniKeyExists);
BUILTIN_FUNCTION(F_IniSectionExists);
BUILTIN_FUNCTION(F_IniKeyDelete);
BUILTIN_FUNCTION(F_IniSectionDelete);
BUILTIN_FUNCTION(F_HttpPostString);
BUILTIN_FUNCTION(F_HttpGet);
BUILTIN_FUNCTION(F_HttpGetFile);
BUILTIN_FUNCTION(F_HttpRequest);
BUILTIN_FUNCTION(F_HttpGetRequestCrossorigin);
BUILTIN_FUNCTION(F_HttpSetRequestCrossorigin);
BUILTIN_FUNCTION(F_JsonEncode);
BUILTIN_FUNCTION(F_JsonDecode);
BUILTIN_FUNCTION(F_ZipUnzip);
// Its row is the only one whose last number is 1 instead of 0; keep that when editing the table.
BUILTIN_FUNCTION(F_LoadCsv);

namespace {

// The family's fixed order.
constexpr BuiltinTableEntry kFileFunctions[] = {
    {"file_bin_open", F_FileBinOpen, 2, 0},
    {"file_bin_rewrite", F_FileBinRewrite, 1, 0},
    {"file_bin_close", F_FileBinClose, 1, 0},
    {"file_bin_position", F_FileBinPosition, 1, 0},
    {"file_bin_size", F_FileBinSize, 1, 0},
    {"file_bin_seek", F_FileBinSeek, 2, 0},
    {"file_bin_read_byte", F_FileBinReadByte, 1, 0},
    {"file_bin_write_byte", F_FileBinWriteByte, 2, 0},
    {"file_text_open_from_string", F_FileTextOpenFromString, 1, 0},
    {"file_text_open_read", F_FileTextOpenRead, 1, 0},
    {"file_text_open_write", F_FileTextOpenWrite, 1, 0},
    {"file_text_open_append", F_FileTextOpenAppend, 1, 0},
    {"file_text_close", F_FileTextClose, 1, 0},
    {"file_text_read_string", F_FileTextReadString, 1, 0},
    {"file_text_read_real", F_FileTextReadReal, 1, 0},
    {"file_text_readln", F_FileTextReadln, 1, 0},
    {"file_text_eof", F_FileTextEof, 1, 0},
    {"file_text_eoln", F_FileTextEoln, 1, 0},
    {"file_text_write_string", F_FileTextWriteString, 2, 0},
    {"file_text_write_real", F_FileTextWriteReal, 2, 0},
    {"file_text_writeln", F_FileTextWriteln, 1, 0},
    {"file_open_read", F_FileOpenRead, 1, 0},
    {"file_open_write", F_FileOpenWrite, 1, 0},
    {"file_open_append", F_FileOpenAppend, 1, 0},
    {"file_close", F_FileClose, 0, 0},
    {"file_read_string", F_FileReadString, 0, 0},
    {"file_read_real", F_FileReadReal, 0, 0},
    {"file_readln", F_FileReadln, 0, 0},
    {"file_eof", F_FileEof, 0, 0},
    {"file_write_string", F_FileWriteString, 1, 0},
    {"file_write_real", F_FileWriteReal, 1, 0},
    {"file_writeln", F_FileWriteln, 0, 0},
    {"file_exists", F_FileExists, 1, 0},
    {"file_delete", F_FileDelete, 1, 0},
    {"file_rename", F_FileRename, 2, 0},
    {"file_copy", F_FileCopy, 2, 0},
    {"directory_exists", F_DirectoryExists, 1, 0},
    {"directory_create", F_DirectoryCreate, 1, 0},
    {"directory_destroy", F_DirectoryDestroy, 1, 0},
    {"file_find_first", F_FileFindFirst, 2, 0},
    {"file_find_next", F_FileFindNext, 0, 0},
    {"file_find_close", F_FileFindClose, 0, 0},
    {"file_attributes", F_FileAttributes, 2, 0},
    {"filename_name", F_FilenameName, 1, 0},
    {"filename_path", F_FilenamePath, 1, 0},
    {"filename_dir", F_FilenameDir, 1, 0},
    {"filename_drive", F_FilenameDrive, 1, 0},
    {"filename_ext", F_FilenameExt, 1, 0},
    {"filename_change_ext", F_FilenameChangeExt, 2, 0},
    {"execute_program", F_ExecuteProgram, 3, 0},
    {"execute_shell", F_ExecuteShell, 2, 0},
    {"parameter_count", F_ParameterCount, 0, 0},
    {"parameter_string", F_ParameterString, 1, 0},
    {"environment_get_variable", F_EnvironmentGetVariable, 1, 0},
    {"ini_open_from_string", F_IniOpenFromString, 1, 0},
    {"ini_open", F_IniOpen, 1, 0},
    {"ini_close", F_IniClose, 0, 0},
    {"ini_read_string", F_IniReadString, 3, 0},
    {"ini_read_real", F_IniReadReal, 3, 0},
    {"ini_write_string", F_IniWriteString, 3, 0},
    {"ini_write_real", F_IniWriteReal, 3, 0},
    {"ini_key_exists", F_IniKeyExists, 2, 0},
    {"ini_section_exists", F_IniSectionExists, 1, 0},
    {"ini_key_delete", F_IniKeyDelete, 2, 0},
    {"ini_section_delete", F_IniSectionDelete, 1, 0},
    {"http_post_string", F_HttpPostString, 2, 0},
    {"http_get", F_HttpGet, 1, 0},
    {"http_get_file", F_HttpGetFile, 2, 0},
    {"http_request", F_HttpRequest, 4, 0},
    {"http_get_request_crossorigin", F_HttpGetRequestCrossorigin, 0, 0},
    {"http_set_request_crossorigin", F_HttpSetRequestCrossorigin, 1, 0},
    {"json_encode", F_JsonEncode, 1, 0},
    {"json_decode", F_JsonDecode, 1, 0},
    {"zip_unzip", F_ZipUnzip, 2, 0},
    {"load_csv", F_LoadCsv, 1, 1},
};

}  // namespace

// Run once at start-up. No row count is passed along, so a row added to the table needs no change
// here.
void InitFileFunctions() { BuiltinFunction_AddTable(kFileFunctions); }
