// The error raised by the entity-component framework on misuse.
#pragma once

#include <stdexcept>
#include <string>

namespace engine::ecs {

class EcsError : public std::runtime_error {
 public:
  EcsError(std::string message, std::string hint)
      : std::runtime_error(message + "\n" + hint), message_(std::move(message)), hint_(std::move(hint)) {}

  const std::string& message() const { return message_; }
  const std::string& hint() const { return hint_; }

 private:
  std::string message_;
  std::string hint_;
};

}  // namespace engine::ecs
