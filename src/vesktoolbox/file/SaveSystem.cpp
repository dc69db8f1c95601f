#include "vesktoolbox/file/SaveSystem.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/store/Amf3Reader.h"
#include "runtime/store/Amf3Writer.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {
// A save record is a few kilobytes; a file far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

std::string pathOf(const std::string& name) { return (fs::path(SaveSystem::directory()) / name).string(); }
}  // namespace

std::string SaveSystem::directory() { return rt::Runtime::current().platform().userDataDir(); }

void SaveSystem::save(const std::string& name, const rt::Value& object) {
    const std::string backup = pathOf(BACKUP_NAME + name);
    const std::vector<uint8_t> bytes = rt::Amf3Writer::encode(object);
    {
        std::ofstream out(backup, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::copy_file(backup, pathOf(name), fs::copy_options::overwrite_existing);
}

std::optional<rt::Value> SaveSystem::readFile(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in || size > kMaxFileBytes) {
        rt::Log::write("ファイルロードエラー");
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        rt::Amf3Reader reader(bytes);
        rt::Value v = reader.read();
        if (v.object()) return v;
        rt::Log::write(path + ": holds no object");
    } catch (const rt::Amf3Error& e) {
        rt::Log::write(path + ": " + e.what());
    }
    rt::Log::write("ファイルロードエラー");
    return std::nullopt;
}

std::optional<rt::Value> SaveSystem::load(const std::string& name) {
    if (auto v = readFile(pathOf(name))) return v;
    const std::string backup = pathOf(BACKUP_NAME + name);
    if (!fs::exists(backup)) {
        rt::Log::write("バックアップファイルがなかった");
        return std::nullopt;
    }
    rt::Log::write("バックアップから復元");
    std::error_code ec;
    fs::copy_file(backup, pathOf(name), fs::copy_options::overwrite_existing, ec);
    return readFile(pathOf(name));
}

void SaveSystem::del(const std::string& name) {
    std::error_code ec;
    fs::remove(pathOf(name), ec);
    if (exist(BACKUP_NAME + name)) fs::remove(pathOf(BACKUP_NAME + name), ec);
}

bool SaveSystem::exist(const std::string& name) {
    std::error_code ec;
    return fs::exists(pathOf(name), ec);
}

}  // namespace vesk
