// url_open and its variants: a URL, or a file of the save area or the
// game's bundle, opened with the desktop's handler. The URL is handed to
// xdg-open as one argument of an argument vector, never through a shell,
// and only http, https and mailto URLs (and the file URLs this built-in
// makes itself for the game's own files) are handed on.
#include <cctype>
#include <cstring>
#include <string>

#include "net/service_builtins.h"
#include "net/service_text.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/save_area.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// 0 launched, 1 failed.
int32_t Url_OpenPlatform(const std::string& url, bool ownFile) {
    // A file URL made here is already in its final form; the slash rule of
    // web URLs would fold its three slashes and make a host of the first folder.
    const std::string target = ownFile ? url : Url_Normalise(url);
    if (!ownFile && !Url_SchemeAllowed(target)) {
        Error_ReportRuntime("Could not launch openUrl", false);
        return 1;
    }
    if (!ExecuteShell(target.c_str(), nullptr, nullptr)) {
        DebugConsole().Output("OpenURL: ShellExecute failed.");
        Error_ReportRuntime("Could not launch openUrl", false);
        return 1;
    }
    return 0;
}

}  // namespace

std::string Url_Normalise(const std::string& url) {
    std::string s = url;
    for (char& c : s)
        if (c == '\\') c = '/';
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/' && (i == 0 || s[i - 1] != ':')) continue;
        out += s[i];
    }
    return out;
}

std::string Url_FileUrl(const std::string& path) {
    std::string clean;
    for (char c : path) {
        if (c == '\\') c = '/';
        if (c == '/' && !clean.empty() && clean.back() == '/') continue;
        clean += c;
    }
    if (clean.empty() || clean.front() != '/') clean.insert(clean.begin(), '/');
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : clean) {
        std::string piece;
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
            piece = static_cast<char>(c);
        else
            piece = {'%', kHex[c >> 4], kHex[c & 15]};
        if (url.size() + piece.size() > 1024) break;
        url += piece;
    }
    return url;
}

bool Url_SchemeAllowed(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "mailto:");
}

BUILTIN_FUNCTION(F_UrlOpen) {
    SetResultReal(result, 0);
    // The target and options of the longer forms are not used.
    if (!Tesk_CheckArgs(argc < 1 ? argc : 1, args, "s")) return;
    // An empty string literal comes as no text: the empty URL.
    const char* given = KXGS(args, 0);
    const std::string text = given != nullptr ? given : "";
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 1) {
        std::string path;
        if (LoadSave_SaveFileExists(text.c_str()))
            path = LoadSave_ResolveSavePath(text.c_str());
        else if (LoadSave_BundleFileExists(text.c_str()))
            path = LoadSave_ResolveBundlePath(text.c_str());
        if (path.empty()) {
            Error_ReportRuntime(
                "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or "
                "included file.",
                false);
            return;
        }
        const std::string fileUrl = Url_FileUrl(path);
        SetResultReal(result, Url_OpenPlatform(fileUrl, true));
        return;
    }
    if (StartsWithNoCase(text, "file:/")) {
        Error_ReportRuntime("file URI protocol not support.", false);
        return;
    }
    SetResultReal(result, Url_OpenPlatform(text, false));
}
