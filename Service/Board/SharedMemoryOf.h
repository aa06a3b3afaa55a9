#pragma once
// A typed view of a System V shared-memory segment of sizeof(T) bytes, named
// "<key file>#<name>": the key is ftok(key file, id), where id starts from the user id and is
// XORed with each character c of the name at position i (from 0) shifted left by (i mod 2), then
// taken mod 256.
//
// An owner (flag kCreate) creates the segment exclusively (mode 0600: other users never read it)
// and writes the initial value; an existing segment is used only when it is sizeof(T) bytes and
// belongs to this user, is closed to other users (one left by a killed owner may be open to them),
// and is then left in place at the end. Only a segment this view created is removed. A reader (no kCreate)
// attaches read-only. Any failure leaves the view unattached with the error kept.
//
// Threads: the view is made and destroyed by one thread; writes through it take no lock.

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

class open_exception : public std::runtime_error {
public:
    open_exception(int error, int line, const std::string& context, const std::string& operation)
        : std::runtime_error("can't open shared memory with " + context + "; operation: " + operation +
                             " on line: " + std::to_string(line) + " failed with error: " + std::to_string(error)),
          m_nError(error)
    {
    }
    int Error() const { return m_nError; }

private:
    int m_nError;
};

template <class T>
class SharedMemoryOf {
public:
    static constexpr int kCreate = 1;
    static constexpr int kWritable = 2;

    // The key id of a name (see the file comment).
    static int KeyId(const std::string& hashedPart)
    {
        int id = static_cast<int>(getuid());
        for (size_t i = 0; i < hashedPart.size(); ++i)
            id ^= static_cast<int>(static_cast<signed char>(hashedPart[i])) << (i % 2);
        return ((id % 256) + 256) % 256;
    }

    SharedMemoryOf(const std::string& name, int flags, const T& initial) : m_bOwnerRequested((flags & kCreate) != 0)
    {
        Open(name, initial);
    }
    ~SharedMemoryOf()
    {
        if (m_pData)
            shmdt(m_pData);
        if (m_bCreated && m_nShmId >= 0)
            shmctl(m_nShmId, IPC_RMID, nullptr);
    }
    SharedMemoryOf(const SharedMemoryOf&) = delete;
    SharedMemoryOf& operator=(const SharedMemoryOf&) = delete;

    explicit operator bool() const { return m_pData != nullptr; }
    T* operator->() { return m_pData; }
    const open_exception* GetError() const { return m_error.get(); }
    key_t GetKey() const { return m_key; }
    int GetShmId() const { return m_nShmId; }
    bool IsCreator() const { return m_bCreated; }

private:
    void Fail(int error, int line, const char* operation)
    {
        m_error.reset(new open_exception(error, line, m_context, operation));
    }

    void Open(const std::string& name, const T& initial)
    {
        const size_t hash = name.rfind('#');
        const std::string file = hash == std::string::npos ? name : name.substr(0, hash);
        const std::string hashed = hash == std::string::npos ? std::string() : name.substr(hash + 1);
        m_nKeyId = KeyId(hashed);
        m_context = "name: " + name + "; file: " + file + "; m_ftokid: " + std::to_string(m_nKeyId);
        struct stat info;
        if (stat(file.c_str(), &info) != 0)
            return Fail(errno, __LINE__, "stat");
        m_key = ftok(file.c_str(), m_nKeyId);
        if (m_key == static_cast<key_t>(-1))
            return Fail(errno, __LINE__, "ftok");
        char key[32];
        std::snprintf(key, sizeof key, "%x", static_cast<unsigned int>(m_key));
        m_context += std::string("; m_key: 0x") + key;
        if (m_bOwnerRequested)
            OpenAsOwner(initial);
        else
            OpenAsReader();
    }

    void OpenAsOwner(const T& initial)
    {
        m_nShmId = shmget(m_key, sizeof(T), IPC_CREAT | IPC_EXCL | kOwnerOnly);
        if (m_nShmId >= 0) {
            m_bCreated = true;
        } else if (errno == EEXIST) {
            m_nShmId = shmget(m_key, 0, kOwnerOnly);
            if (m_nShmId < 0)
                return Fail(errno, __LINE__, "shmget");
            struct shmid_ds state;
            if (shmctl(m_nShmId, IPC_STAT, &state) != 0)
                return Fail(errno, __LINE__, "shmget");
            if (state.shm_segsz != sizeof(T) || state.shm_perm.uid != getuid() || state.shm_perm.cuid != getuid()) {
                m_nShmId = -1;
                return Fail(EEXIST, __LINE__, "shmget");
            }
            if ((state.shm_perm.mode & 0777) != kOwnerOnly) {
                state.shm_perm.mode = (state.shm_perm.mode & ~0777u) | kOwnerOnly;
                if (shmctl(m_nShmId, IPC_SET, &state) != 0) {
                    m_nShmId = -1;
                    return Fail(errno, __LINE__, "shmctl");
                }
            }
        } else {
            return Fail(errno, __LINE__, "shmget");
        }
        m_context += "; m_shmid: " + std::to_string(m_nShmId);
        void* address = shmat(m_nShmId, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            const int error = errno;
            if (m_bCreated)
                shmctl(m_nShmId, IPC_RMID, nullptr);
            m_bCreated = false;
            return Fail(error, __LINE__, "shmat");
        }
        m_pData = static_cast<T*>(address);
        std::memcpy(static_cast<void*>(m_pData), &initial, sizeof(T));
    }

    void OpenAsReader()
    {
        m_nShmId = shmget(m_key, sizeof(T), 0400);
        if (m_nShmId < 0)
            return Fail(errno, __LINE__, "shmget");
        m_context += "; m_shmid: " + std::to_string(m_nShmId);
        void* address = shmat(m_nShmId, nullptr, SHM_RDONLY);
        if (address == reinterpret_cast<void*>(-1))
            return Fail(errno, __LINE__, "shmat");
        m_pData = static_cast<T*>(address);
    }

    static constexpr unsigned kOwnerOnly = 0600;

    T* m_pData = nullptr;
    std::unique_ptr<open_exception> m_error;
    key_t m_key = -1;
    int m_nKeyId = 0;
    int m_nShmId = -1;
    const bool m_bOwnerRequested;
    bool m_bCreated = false;
    std::string m_context;
};
