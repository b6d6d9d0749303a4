package com.quillor.zx.bench.region;

import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.io.BufferedReader;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;

/**
 * What a plain-Java region decoder would do: a HashMap index built from a
 * BufferedReader, and listings that read the file again with the natives'
 * rules (for well-formed files).
 */
final class JavaRegionPeer {
    private static final class Node {
        final String name;
        int childCount;
        String component;

        Node(String name) {
            this.name = name;
        }
    }

    private HashMap<String, Node> index = new HashMap<>();

    private static BufferedReader open(String path) throws IOException {
        return new BufferedReader(new InputStreamReader(new FileInputStream(path), StandardCharsets.UTF_8));
    }

    void build(String path) throws IOException {
        HashMap<String, Node> fresh = new HashMap<>();
        try (BufferedReader reader = open(path)) {
            for (String line; (line = reader.readLine()) != null; ) {
                int bar = line.indexOf('|');
                if (bar >= 0) {
                    fresh.putIfAbsent(line.substring(0, bar), new Node(line.substring(bar + 1)));
                }
            }
        }
        index = fresh;
    }

    void clear() {
        index = new HashMap<>();
    }

    String name(String code) {
        Node node = index.get(code);
        return node == null ? null : node.name;
    }

    /** A line's code split into its components; null for a line without "|". */
    private static String[] components(String line) {
        int bar = line.indexOf('|');
        if (bar < 0) {
            return null;
        }
        List<String> parts = new ArrayList<>(3);
        int start = 0;
        for (int underscore; (underscore = line.indexOf('_', start)) >= 0 && underscore < bar; ) {
            parts.add(line.substring(start, underscore));
            start = underscore + 1;
        }
        parts.add(line.substring(start, bar));
        return parts.toArray(new String[0]);
    }

    private static String key(String line) {
        return line.substring(0, line.indexOf('|'));
    }

    private static void list(Node node, String component, List<Node> listed) {
        if (node.component == null) {
            node.component = component;
        }
        listed.add(node);
    }

    private static void countChild(Node parent) {
        if (parent != null) {
            parent.childCount++;
        }
    }

    private static Region[] regions(List<Node> listed) {
        Region[] out = new Region[listed.size()];
        for (int i = 0; i < out.length; i++) {
            Node node = listed.get(i);
            Region region = new Region();
            region.code = node.component;
            region.name = node.name;
            region.hasChildren = node.childCount != 0;
            out[i] = region;
        }
        return out;
    }

    Region[] countries(String path) throws IOException {
        List<Node> listed = new ArrayList<>();
        try (BufferedReader reader = open(path)) {
            for (String line; (line = reader.readLine()) != null; ) {
                String[] parts = components(line);
                if (parts == null) {
                    continue;
                }
                if (parts.length == 1) {
                    Node node = index.get(key(line));
                    if (node != null) {
                        list(node, parts[0], listed);
                    }
                } else if (parts.length == 2) {
                    countChild(index.get(parts[0]));
                }
            }
        }
        return regions(listed);
    }

    Region[] provinces(String path, String country) throws IOException {
        List<Node> listed = new ArrayList<>();
        try (BufferedReader reader = open(path)) {
            for (String line; (line = reader.readLine()) != null; ) {
                String[] parts = components(line);
                if (parts == null || (parts.length != 2 && parts.length != 3) || !parts[0].equals(country)) {
                    continue;
                }
                if (parts.length == 2) {
                    Node node = index.get(key(line));
                    if (node != null) {
                        list(node, parts[1], listed);
                    }
                } else {
                    countChild(index.get(parts[0] + "_" + parts[1]));
                }
            }
        }
        return regions(listed);
    }

    Region[] cities(String path, String country, String province) throws IOException {
        List<Node> listed = new ArrayList<>();
        try (BufferedReader reader = open(path)) {
            for (String line; (line = reader.readLine()) != null; ) {
                String[] parts = components(line);
                if (parts == null || parts.length != 3 || !parts[0].equals(country) || !parts[1].equals(province)) {
                    continue;
                }
                Node node = index.get(key(line));
                if (node != null) {
                    list(node, parts[2], listed);
                }
            }
        }
        return regions(listed);
    }
}
