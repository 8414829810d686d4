/*
 * Reads HTTP requests step by step from a buffer the caller keeps filling, formats responses, and
 * tells whether a connection starts like HTTP. Read() may be called again whenever bytes arrive:
 * m_phase remembers where it stopped, from the head through a body of known length or chunks to
 * Done. Consumed bytes are removed from the buffer, and those of a following request stay in it.
 * After Ready, Take() must be called to reset the reader before the next request. After Bad or
 * TooLarge there is no known place to resume.
 */
#include "mcphttp.h"

#include "mcpprotocol.h"

namespace {

// Holds more methods than the connection serves, so that a GET, for example, gets a proper 405
// rather than a dropped connection. The caller passes at most eight bytes to match, so a name
// longer than seven letters would need a wider window there.
const char *const kMethods[] = {"GET", "POST", "DELETE", "PUT", "HEAD", "OPTIONS", "PATCH", "CONNECT", "TRACE"};

const char *ReasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 202: return "Accepted";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 415: return "Unsupported Media Type";
    default: return "Error";
    }
}

// Accepts printable ASCII without HTTP's separators. Blanks are refused too, so a header written
// as "Host :" fails.
bool IsToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c <= ' ' || c >= 127 || QByteArray("()<>@,;:\\\"/[]?={}").contains(c))
            return false;
    }
    return true;
}

// A chunk size as the grammar has it: hexadecimal digits only, no sign, no blanks (blanks may
// only stand before an extension's ";"). Sizes that would take the body past `room` are refused
// while they are read, so no arithmetic on them can overflow.
bool ParseChunkSize(QByteArray text, qint64 room, qint64 *size)
{
    // "1a;name=x" is read as "1a", which is 26.
    const int extension = text.indexOf(';');
    if (extension >= 0) {
        text.truncate(extension);
        while (text.endsWith(' ') || text.endsWith('\t'))
            text.chop(1);
    }
    if (text.isEmpty())
        return false;
    qint64 value = 0;
    for (char c : qAsConst(text)) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + digit;
        // With room for 100 bytes, "65" gives 6 and then 101, and is refused at the second digit.
        if (value > room)
            return false;
    }
    *size = value;
    return true;
}

// Index just past the line ending at or after `from`, or -1; `lineEnd` gets the end of the text.
int FindLine(const QByteArray &buffer, int from, int *lineEnd)
{
    // Accepts both "\r\n" and a bare "\n". For "ab\r\n" read from 0, the newline is at 3, lineEnd
    // becomes 2 and 4 is returned.
    const int nl = buffer.indexOf('\n', from);
    if (nl < 0)
        return -1;
    *lineEnd = (nl > from && buffer.at(nl - 1) == '\r') ? nl - 1 : nl;
    return nl + 1;
}

} // namespace

// Compares exactly, and names are stored in lower case, so callers must pass lower case.
bool HttpRequest::HasHeader(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first == name)
            return true;
    }
    return false;
}

// An absent header and one with an empty value both give an empty result; use HasHeader where the
// difference matters.
QByteArray HttpRequest::Header(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first == name)
            return header.second;
    }
    return QByteArray();
}

QByteArray HttpRequest::Path() const
{
    const int query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

// HTTP/1.0 closes unless keep-alive is requested, while HTTP/1.1 stays open unless close is.
// Searching within the value also finds the word in a list such as "keep-alive, Upgrade".
bool HttpRequest::KeepAlive() const
{
    const QByteArray connection = Header("connection").toLower();
    if (version == "HTTP/1.0")
        return connection.contains("keep-alive");
    return !connection.contains("close");
}

// The stages follow each other in one call, so a request that is already complete in the buffer is
// Ready at once. Called again in phase Done, it returns Ready without touching the buffer.
HttpRequestReader::Status HttpRequestReader::Read(QByteArray &buffer)
{
    if (m_phase == Head) {
        const Status status = ReadHead(buffer);
        if (status != Ready)
            return status;
    }
    if (m_phase == Body) {
        const qint64 take = qMin<qint64>(m_remaining, buffer.size());
        m_request.body.append(buffer.constData(), int(take));
        buffer.remove(0, int(take));
        m_remaining -= take;
        if (m_remaining > 0)
            return NeedMore;
        m_phase = Done;
    }
    // Depends on the order of the Phase enum: the four chunk phases must stay adjacent, from
    // ChunkSize to Trailer.
    if (m_phase >= ChunkSize && m_phase <= Trailer) {
        const Status status = ReadChunks(buffer);
        if (status != Ready)
            return status;
    }
    return Ready;
}

// Consumes nothing until the blank line has arrived, so an incomplete head is simply searched
// again on the next call.
HttpRequestReader::Status HttpRequestReader::ReadHead(QByteArray &buffer)
{
    int end = buffer.indexOf("\r\n\r\n");
    int skip = 4;
    const int bare = buffer.indexOf("\n\n");
    // The earlier of the two endings wins: with "\n\n" at 40 and "\r\n\r\n" at 90, the head is cut
    // at 40 and 2 bytes are skipped.
    if (bare >= 0 && (end < 0 || bare < end)) {
        end = bare;
        skip = 2;
    }
    // Without an end in sight, the buffer size itself is the limit, so an endless head cannot grow
    // further.
    if (end < 0)
        return buffer.size() > McpProtocol::MaxHeaderBytes ? TooLarge : NeedMore;
    if (end + skip > McpProtocol::MaxHeaderBytes)
        return TooLarge;

    const QByteArray head = buffer.left(end);
    buffer.remove(0, end + skip);
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // Exactly three parts separated by single spaces; a doubled space makes a fourth part and is
    // Bad. The target must be a path, so "*" and full URLs are refused.
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    if (requestLine.size() != 3 || !IsToken(requestLine[0]) || !requestLine[1].startsWith('/')
        || (requestLine[2] != "HTTP/1.1" && requestLine[2] != "HTTP/1.0"))
        return Bad;
    m_request = HttpRequest();
    m_request.method = requestLine[0];
    m_request.target = requestLine[1];
    m_request.version = requestLine[2];
    for (const QByteArray &line : qAsConst(lines)) {
        const int colon = line.indexOf(':');
        const QByteArray name = line.left(colon);
        if (colon <= 0 || !IsToken(name))
            return Bad; // also rejects folded continuation lines
        m_request.headers.append({name.toLower(), line.mid(colon + 1).trimmed()});
    }

    // A header that decides where the request goes or where it ends counts once: with two, this
    // server and a proxy in front of it could each take a different one.
    for (const char *single : {"host", "origin", "content-length", "transfer-encoding"}) {
        int count = 0;
        for (const auto &header : qAsConst(m_request.headers))
            count += header.first == single ? 1 : 0;
        if (count > 1)
            return Bad;
    }

    const bool hasLength = m_request.HasHeader("content-length");
    const bool hasEncoding = m_request.HasHeader("transfer-encoding");
    // Both framings at once is how requests get smuggled past proxies; refuse it.
    if (hasLength && hasEncoding)
        return Bad;
    if (hasEncoding) {
        // Only plain "chunked" is accepted; a list such as "gzip, chunked" is Bad.
        if (m_request.Header("transfer-encoding").toLower() != "chunked")
            return Bad;
        m_phase = ChunkSize;
        m_remaining = 0;
    } else if (hasLength) {
        const QByteArray value = m_request.Header("content-length");
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        // toLongLong would accept a sign, so "+5" and "-0" have to be refused by their first
        // character.
        if (!ok || length < 0 || value.startsWith('+') || value.startsWith('-'))
            return Bad;
        if (length > McpProtocol::MaxMessageBytes)
            return TooLarge;
        m_remaining = length;
        // A length of 0 skips the Body phase, and so does a request with neither header, which has
        // no body.
        m_phase = length > 0 ? Body : Done;
    } else {
        m_phase = Done;
    }
    m_wantsContinue = m_phase != Done && m_request.Header("expect").toLower() == "100-continue";
    return Ready;
}

// Here pos walks the buffer, which is trimmed once at the end rather than per chunk. The loop runs
// while status is NeedMore, and a break with that status means waiting for bytes.
// "4\r\nWiki\r\n0\r\n\r\n" moves pos to 3 after the size, 7 after the data, 9 after its line
// ending, 12 after the zero size and 14 after the empty line, which gives Ready.
HttpRequestReader::Status HttpRequestReader::ReadChunks(QByteArray &buffer)
{
    int pos = 0;
    Status status = NeedMore;
    while (status == NeedMore) {
        int lineEnd = 0;
        if (m_phase == ChunkSize) {
            const int next = FindLine(buffer, pos, &lineEnd);
            if (next < 0) {
                // Extensions count towards this limit, since the whole size line must arrive
                // before it is parsed.
                status = buffer.size() - pos > 1024 ? Bad : NeedMore;
                break;
            }
            qint64 length = 0;
            // The room shrinks by what the body already holds, so the limit applies to the whole
            // body and not to each chunk.
            if (!ParseChunkSize(buffer.mid(pos, lineEnd - pos), McpProtocol::MaxMessageBytes - m_request.body.size(),
                                &length)) {
                status = Bad;
                break;
            }
            pos = next;
            m_remaining = length;
            m_phase = length > 0 ? ChunkData : Trailer;
        } else if (m_phase == ChunkData) {
            const int take = int(qMin<qint64>(m_remaining, buffer.size() - pos));
            m_request.body.append(buffer.constData() + pos, take);
            pos += take;
            m_remaining -= take;
            // The buffer is used up; m_remaining carries the rest of the chunk over to the next
            // Read.
            if (m_remaining > 0)
                break;
            m_phase = ChunkEnd;
        } else if (m_phase == ChunkEnd) {
            const int next = FindLine(buffer, pos, &lineEnd);
            if (next < 0)
                break;
            // Anything but a line ending here means the chunk was not as long as it claimed.
            if (lineEnd != pos) {
                status = Bad;
                break;
            }
            pos = next;
            m_phase = ChunkSize;
        } else { // Trailer: header lines until an empty one, ignored
            const int next = FindLine(buffer, pos, &lineEnd);
            if (next < 0) {
                status = buffer.size() - pos > McpProtocol::MaxHeaderBytes ? TooLarge : NeedMore;
                break;
            }
            const bool last = lineEnd == pos;
            pos = next;
            if (last) {
                m_phase = Done;
                status = Ready;
            }
        }
    }
    buffer.remove(0, pos);
    return status;
}

bool HttpRequestReader::TakeContinueRequest()
{
    const bool wants = m_wantsContinue;
    m_wantsContinue = false;
    return wants;
}

HttpRequest HttpRequestReader::Take()
{
    m_phase = Head;
    m_wantsContinue = false;
    HttpRequest request = std::move(m_request);
    // A moved-from request has unspecified contents, so it is replaced with a fresh one.
    m_request = HttpRequest();
    return request;
}

QByteArray HttpResponse(int status, const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonPhrase(status) + "\r\n";
    for (const auto &header : headers)
        out += header.first + ": " + header.second + "\r\n";
    // Written even for an empty body, so that a client on a kept connection knows where the
    // response ends.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    out += body;
    return out;
}

// The space belongs to the match: "POST " is Yes, "PO" is Maybe, and "POSTX" is No because no
// longer input could make it fit.
HttpPrefix MatchHttpMethodPrefix(const QByteArray &start)
{
    bool maybe = false;
    for (const char *method : kMethods) {
        const QByteArray token = QByteArray(method) + ' ';
        if (start.startsWith(token))
            return HttpPrefix::Yes;
        if (start.size() < token.size() && token.startsWith(start))
            maybe = true;
    }
    return maybe ? HttpPrefix::Maybe : HttpPrefix::No;
}
