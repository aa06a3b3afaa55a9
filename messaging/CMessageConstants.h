#pragma once
// Message ids and kinds of the framework.

class CMessageConstants {
public:
    // Id of the registration message; ids below USER_MESSAGE_BASE_ID belong to the framework.
    static constexpr int REGISTRATION_MESSAGE_ID = 1;
    // An application's id is USER_MESSAGE_BASE_ID plus its own message number.
    static constexpr int USER_MESSAGE_BASE_ID = 5;

    // Kind byte after the id.
    static constexpr unsigned char MESSAGE_TYPE_ASYNC = 1;
    static constexpr unsigned char MESSAGE_TYPE_BLOCKING_REQUEST = 2;
    static constexpr unsigned char MESSAGE_TYPE_BLOCKING_RESPONSE = 3;
};
