#include "CIPCClient.h"

#include <sys/socket.h>

#include <cstring>
#include <vector>

#include "CConnectionManager.h"
#include "CIPCACKRequestMessage.h"
#include "CIPCACKResponseMessage.h"
#include "CIPCMessage.h"
#include "CIPC_Client.h"
#include "CMessagingSocket.h"
#include "CPeerUserLookup.h"
#include "CRegistrationMessage.h"
#include "CSerializer.h"
#include "WindowMessages.h"

namespace {

// The target's published port (its low 16 bits); 0 when it is not running.
unsigned short PublishedPort(const unsigned char* handshake)
{
    return static_cast<unsigned short>(GetServerPortToPreference(handshake) & 0xFFFF);
}

// Writes the message as one frame: its length, then its bytes.
bool WriteFrame(MessagingSocketIntf* socket, MessageIntf* message)
{
    CSmartPointer<MessageBufferIntf> buffer;
    message->Serialize(&buffer);
    char* bytes = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&bytes, &size);
    std::vector<char> frame(CSerializer::GetIntSize() + size);
    char* cursor = frame.data();
    CSerializer::SerializeInt(&cursor, static_cast<int>(size));
    if (size)
        std::memcpy(cursor, bytes, size);
    return socket->WriteFully(frame.data(), frame.size(), CConnectionManager::CONNECTION_TIMEOUT_IN_MILLIS);
}

// Whether the process listening at the other end runs as our user (or root): a port left in the
// table by a program that has ended may have been taken by another user's process since. Asked
// once the server has sent its handshake: before its accept the server's end belongs to no
// process yet, and has no user.
bool IsOwnUsersServer(MessagingSocketIntf* socket)
{
    return CPeerUserLookup().IsPeerAllowed(socket->GetNativeSocket());
}

// A socket connected to the target's server, a process of our user, that has sent the target's
// handshake; null when there is none (the published port is then reset, unless there was none).
CSmartPointer<MessagingSocketIntf> ConnectToServer(const unsigned char* handshake)
{
    CSmartPointer<MessagingSocketIntf> socket;
    const unsigned short port = PublishedPort(handshake);
    if (!port)
        return socket;
    CMessagingSocket::CreateClient(&socket, CSocketBase::LOCALHOST_ADDRESS, port, AF_INET, SOCK_STREAM, IPPROTO_TCP,
                                   true);
    unsigned char received[kHandshakeSize];
    if (!socket ||
        !socket->ReadFully(reinterpret_cast<char*>(received), kHandshakeSize,
                           CConnectionManager::CONNECTION_TIMEOUT_IN_MILLIS) ||
        !IsOwnUsersServer(socket) || !CConnectionManager::DoHandshakeStringsMatch(received, handshake)) {
        WriteServerPortToPreference(handshake, 0);
        socket = nullptr;
    }
    return socket;
}

}  // namespace

bool CIPCClient::CreateIPCClient(const unsigned char* handshake, CSmartPointer<ConnectedObjectIntf>* out)
{
    CSmartPointer<MessagingSocketIntf> socket = ConnectToServer(handshake);
    if (!socket)
        return false;
    CIPC_Client::Create(out);
    return (*out)->IsConnected() || IPCConnectionManager().AddConnection(*out, socket);
}

bool CIPCClient::WriteOnce(const unsigned char* handshake, MessageIntf* message)
{
    CSmartPointer<MessagingSocketIntf> socket = ConnectToServer(handshake);
    if (!socket)
        return false;
    CSmartPointer<MessageIntf> registration;
    CRegistrationMessage::Create(&registration, CIPC_Client::REGISTRATION_ID);
    return WriteFrame(socket, registration) && (!message || WriteFrame(socket, message));
}

bool CIPCClient::PostMessage(const unsigned char* handshake, UINT message, int* arguments, int count)
{
    CSmartPointer<CIPCMessage> posted;
    CIPCMessage::Create(&posted, message, arguments, count);
    return WriteOnce(handshake, posted);
}

bool CIPCClient::PostMessage(HWND window, UINT message, int* arguments, int count)
{
    return PostMessage(HandshakeOfWindow(window).data(), message, arguments, count);
}

bool CIPCClient::SendMessage(const unsigned char* handshake, UINT message, int* arguments, int count,
                             unsigned long timeoutMs)
{
    CSmartPointer<ConnectedObjectIntf> client;
    if (!CreateIPCClient(handshake, &client))
        return false;
    CSmartPointer<CIPCACKRequestMessage> request;
    CIPCACKRequestMessage::Create(&request, message, arguments, count);
    CSmartPointer<MessageBufferIntf> answer;
    client->TransmitBlockingMessage(request, &answer, timeoutMs);
    IPCConnectionManager().RemoveConnection(client);
    if (!answer)
        return false;
    CSmartPointer<CIPCACKResponseMessage> response;
    CIPCACKResponseMessage::Create(&response, 0, 0);
    return response->Deserialize(answer) && response->IsAcknowledgement();
}

bool CIPCClient::SendMessage(HWND window, UINT message, int* arguments, int count)
{
    return SendMessageTimeout(window, message, DEFAULT_SEND_TIMEOUT_MS, arguments, count, 0);
}

bool CIPCClient::SendMessageTimeout(HWND window, UINT message, unsigned long timeoutMs, int* arguments, int count,
                                    UINT)
{
    return SendMessage(HandshakeOfWindow(window).data(), message, arguments, count, timeoutMs);
}

bool CIPCClient::IsServerReachable(const unsigned char* handshake)
{
    return WriteOnce(handshake, nullptr);
}
