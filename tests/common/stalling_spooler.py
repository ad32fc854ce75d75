#!/usr/bin/env python3
"""A print spooler that stops answering, or answers late, for the printing tests.

It listens on a unix socket and passes requests on to the real spooler at --upstream. Requests are
counted over every connection, from 1.

--stall-at N: from request N on, a connection is held: everything the client sends is kept and
nothing is answered (not even the go-ahead, 100 Continue, for the request's body); only --stall
seconds later is all of it handed to the upstream spooler, as a hung server that wakes up again
would go on to process it. Without --upstream a held connection is never answered at all.

--continue-first: a held request first gets the go-ahead for its body (100 Continue) from here,
as a spooler that accepts a job and then hangs on a slow spool disk, so that its client sends the
whole document into a connection that never answers.

--not-found: answers every request itself, after the go-ahead, with client-error-not-found, as
a spooler without a default printer answers CUPS-Get-Default.

--not-found-at N: the same from request N on; the requests before it are passed on to the
upstream spooler, as a spooler that names its default printer and then cannot find it.

--late MIN MAX: every request reaches the upstream spooler MIN to MAX seconds late (a fixed
sequence of delays, the same on every run), so that each answer comes that much later.

Standard output has one line per event, flushed at once:
    listening
    request <n> <operation> passed|late <seconds>   (once its operation is known)
    request <n> held
    request <n> <operation> not-found
    released <connection> <bytes>   (what a held connection's client had sent by then)
    idle                            (no connection open or held any more)
The program ends when its standard input closes, so it never outlives the test that started it.
"""

import argparse
import asyncio
import os
import random
import sys

OPERATIONS = {
    0x0002: "Print-Job",
    0x0005: "Create-Job",
    0x0006: "Send-Document",
    0x0008: "Cancel-Job",
    0x0009: "Get-Job-Attributes",
    0x000A: "Get-Jobs",
    0x000B: "Get-Printer-Attributes",
    0x000C: "Hold-Job",
    0x000D: "Release-Job",
    0x4001: "CUPS-Get-Default",
    0x4002: "CUPS-Get-Printers",
}


def say(line):
    print(line, flush=True)


class Spooler:
    def __init__(self, args):
        self.args = args
        self.requests = 0
        self.connections = 0
        self.open = 0
        self.delays = random.Random(1)

    async def serve(self, client_reader, client_writer):
        self.open += 1
        self.connections += 1
        number = self.connections
        upstream = None
        answers = None
        try:
            if self.args.upstream:
                upstream = await asyncio.open_unix_connection(self.args.upstream)
                answers = asyncio.create_task(copy(upstream[0], client_writer))
            held = await self.pass_requests(client_reader, client_writer, upstream)
            if held is None:
                return
            held += await keep_for(client_reader, self.args.stall)
            if upstream is None:
                while await client_reader.read(65536):
                    pass
                return
            upstream[1].write(held)
            await upstream[1].drain()
            say(f"released {number} {len(held)}")
            while chunk := await client_reader.read(65536):
                upstream[1].write(chunk)
                await upstream[1].drain()
            # The client has gone: let the spooler answer what it was handed, then hang up.
            upstream[1].write_eof()
            await asyncio.wait_for(answers, 30)
        except (OSError, asyncio.IncompleteReadError, asyncio.TimeoutError) as error:
            say(f"connection {number}: {error!r}")
        except asyncio.CancelledError:
            pass  # the test is over
        finally:
            if answers:
                answers.cancel()
            if upstream:
                upstream[1].close()
            client_writer.close()
            self.open -= 1
            if self.open == 0:
                say("idle")

    # Passes whole requests on until one is to be held; returns its head, or None when the client
    # closed first. The head goes on at once (or late), so that the upstream spooler's go-ahead
    # reaches a client that waits for it before it sends the body.
    async def pass_requests(self, reader, writer, upstream):
        while True:
            try:
                head = await reader.readuntil(b"\r\n\r\n")
            except asyncio.IncompleteReadError:
                return None
            self.requests += 1
            if self.args.not_found_at and self.requests >= self.args.not_found_at:
                await self.answer_not_found(head, reader, writer)
                continue
            if upstream is None or (self.args.stall_at and self.requests >= self.args.stall_at):
                say(f"request {self.requests} held")
                if self.args.continue_first:
                    writer.write(b"HTTP/1.1 100 Continue\r\n\r\n")
                    await writer.drain()
                return bytearray(head)
            how = "passed"
            if self.args.late:
                delay = self.delays.uniform(*self.args.late)
                await asyncio.sleep(delay)
                how = f"late {delay:.2f}"
            upstream[1].write(head)
            await upstream[1].drain()
            length, chunked = body_framing(head)
            start = await reader.readexactly(min(length, 4)) if not chunked else b""
            upstream[1].write(start)
            operation = OPERATIONS.get(int.from_bytes(start[2:4], "big"), "?") if len(start) == 4 else "?"
            say(f"request {self.requests} {operation} {how}")
            if chunked:
                await copy_chunked(reader, upstream[1])
            else:
                await copy_exactly(reader, upstream[1], length - len(start))
            await upstream[1].drain()

    # Answers the request of this head itself, once its body is in, with client-error-not-found.
    async def answer_not_found(self, head, reader, writer):
        length, _ = body_framing(head)
        writer.write(b"HTTP/1.1 100 Continue\r\n\r\n")
        await writer.drain()
        body = await reader.readexactly(length)
        operation = OPERATIONS.get(int.from_bytes(body[2:4], "big"), "?")
        say(f"request {self.requests} {operation} not-found")

        def attribute(tag, name, value):
            return (bytes([tag]) + len(name).to_bytes(2, "big") + name +
                    len(value).to_bytes(2, "big") + value)

        answer = (b"\x02\x00\x04\x06" + body[4:8] + b"\x01" +
                  attribute(0x47, b"attributes-charset", b"utf-8") +
                  attribute(0x48, b"attributes-natural-language", b"en") + b"\x03")
        writer.write(b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
                     b"Content-Length: %d\r\n\r\n" % len(answer) + answer)
        await writer.drain()


def body_framing(head):
    length, chunked = 0, False
    for line in head.decode("latin-1").split("\r\n")[1:]:
        name, _, value = line.partition(":")
        if name.strip().lower() == "content-length":
            length = int(value.strip())
        elif name.strip().lower() == "transfer-encoding" and "chunked" in value.lower():
            chunked = True
    return length, chunked


async def copy_exactly(reader, writer, count):
    while count > 0:
        chunk = await reader.read(min(count, 65536))
        if not chunk:
            raise asyncio.IncompleteReadError(b"", count)
        writer.write(chunk)
        count -= len(chunk)


async def copy_chunked(reader, writer):
    while True:
        size_line = await reader.readuntil(b"\r\n")
        writer.write(size_line)
        size = int(size_line.split(b";")[0].strip(), 16)
        if size == 0:
            while (trailer := await reader.readuntil(b"\r\n")) != b"\r\n":
                writer.write(trailer)
            writer.write(b"\r\n")
            return
        await copy_exactly(reader, writer, size + 2)


# Everything the client sends within the stall, which is never answered.
async def keep_for(reader, seconds):
    kept = bytearray()
    loop = asyncio.get_running_loop()
    deadline = loop.time() + seconds
    while (left := deadline - loop.time()) > 0:
        try:
            chunk = await asyncio.wait_for(reader.read(65536), left)
        except asyncio.TimeoutError:
            break
        if not chunk:
            await asyncio.sleep(max(0.0, deadline - loop.time()))
            break
        kept += chunk
    return kept


async def copy(reader, writer):
    while chunk := await reader.read(65536):
        try:
            writer.write(chunk)
            await writer.drain()
        except OSError:
            pass  # the client has gone; the spooler's answer is still read to the end


async def stdin_closed():
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    while await reader.read(4096):
        pass


async def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--listen", required=True, help="unix socket to listen on")
    parser.add_argument("--upstream", help="the real spooler's unix socket")
    parser.add_argument("--stall-at", type=int, default=0, help="the first request held (from 1)")
    parser.add_argument("--stall", type=float, default=6.0, help="seconds a held connection waits")
    parser.add_argument("--continue-first", action="store_true",
                        help="give a held request the go-ahead for its body")
    parser.add_argument("--not-found", action="store_true",
                        help="answer every request with client-error-not-found")
    parser.add_argument("--not-found-at", type=int, default=0,
                        help="the first request answered with client-error-not-found (from 1)")
    parser.add_argument("--late", type=float, nargs=2, metavar=("MIN", "MAX"),
                        help="seconds every request is passed on late")
    args = parser.parse_args()
    if args.not_found:
        args.not_found_at = 1

    spooler = Spooler(args)
    if os.path.exists(args.listen):
        os.unlink(args.listen)
    server = await asyncio.start_unix_server(spooler.serve, path=args.listen)
    say("listening")
    async with server:
        await stdin_closed()


if __name__ == "__main__":
    asyncio.run(main())
