// Base of the authored config records.
#pragma once

// A config asset: a top-level authored record loaded by key. Records are created by the
// config loader, live for the whole process and are read-only afterwards; records refer to
// each other by plain pointers owned by the loader's cache.
struct ConfigRecord {
  virtual ~ConfigRecord() = default;
};
