#pragma once
// Packets of the simulator transport, shared by its client and server halves. Both ends run on
// one machine, so numbers travel in host byte order. Every packet starts with a 32-bit tag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Server to client, once after accepting: tag, then the window title (no terminator).
inline constexpr uint32_t kIpcGreetingTag = 0x4C464731;
// Client to server: tag, sequence number, then the block name (no terminator).
inline constexpr uint32_t kIpcRequestTag = 0x4C465231;
// Server to client: tag, sequence number, 32-bit result.
inline constexpr uint32_t kIpcAnswerTag = 0x4C464131;

inline constexpr size_t kIpcMaxName = 200;
inline constexpr size_t kIpcMaxTitle = 255;
inline constexpr size_t kIpcMaxPacket = 512;

// True for a name usable as a shared-memory name or socket file name: 1 to kIpcMaxName
// printable ASCII characters without '/', and neither "." nor "..".
bool IpcValidName(std::string_view name);

std::string IpcEncodeGreeting(std::string_view title);
bool IpcDecodeGreeting(std::string_view packet, std::string* title);
std::string IpcEncodeRequest(uint32_t sequence, std::string_view blockName);
bool IpcDecodeRequest(std::string_view packet, uint32_t* sequence, std::string* blockName);
std::string IpcEncodeAnswer(uint32_t sequence, uint32_t result);
bool IpcDecodeAnswer(std::string_view packet, uint32_t* sequence, uint32_t* result);

// One attempt to send a packet without blocking, with the descriptor attachFd passed along
// (SCM_RIGHTS) when it is not negative. Returns what sendmsg returns; errno tells why not.
long IpcSendPacket(int fd, std::string_view packet, int attachFd);

// Checks that the peer of a connected AF_UNIX socket runs as this process's user.
bool IpcPeerIsSameUser(int fd);
