// The settings store: what the player earns, kept by string key in an SQLite file.
#pragma once

#include <string>
#include <string_view>

namespace host {

/// One current store behind a static facade, used from the main thread only.
///
/// Values are held in memory and every read is served from there. Every write that changes
/// a value is committed to disk in its own transaction before the call returns; writing the
/// value already stored touches nothing. A store file that cannot be used is reported once
/// and left exactly as it was: the game plays on with an in-memory store, and nothing it
/// earns in that run is saved. Until Open succeeds, the store is in memory.
class Settings {
  public:
    /// Opens or creates the store file at `path`, creating missing folders, and loads its
    /// values. Returns false, after reporting on standard error and in LastError, when the
    /// file cannot be used; the store then runs in memory with whatever values could be read.
    static bool Open(const std::string& path);
    /// Replaces the current store with an empty one that is never saved.
    static void OpenInMemory();
    /// Closes the current store; what follows runs on an empty in-memory store.
    static void Close();

    static bool HasKey(std::string_view key);
    /// The stored int; a stored float is truncated towards zero (saturating at the int range).
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    /// The stored float; a stored int is converted.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    /// Makes room for a key that play may write later (a level's checkpoint), so that the first write
    /// allocates nothing; the key stays absent until written.
    static void Reserve(std::string_view key);

    /// False while the store lives only in memory (never opened, or fallen back).
    static bool IsPersistent();
    /// The one report of why the store fell back to memory; empty while all is well.
    static const std::string& LastError();
    /// $XDG_DATA_HOME/rivetrun/settings.db, or ~/.local/share/rivetrun/settings.db.
    static std::string DefaultPath();
    /// Write transactions committed since the store was opened.
    static int DiskWrites();
};

}  // namespace host
